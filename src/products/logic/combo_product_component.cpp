/*
 * Fills a combo component from the members of one JSON object, picking them by key, so their order
 * doesn't matter, unknown keys are passed over and an absent member leaves its field empty.
 */
#include "products/logic/combo_product_component.h"

#include "products/logic/product_reading.h"

namespace orvella::products {

ComboProductComponent ComboProductComponent::fromJson(JsonView json)
{
    using namespace reading;
    ComboProductComponent c;
    json.forEachMember([&c](std::string_view key, JsonView v) {
        if (key == "id")
            c.id = toInt(v);
        else if (key == "stock_id")
            c.stockId = toInt(v);
        else if (key == "purchase_price")
            c.purchasePrice = toNum(v);
        else if (key == "quantity")
            c.quantity = toNum(v);
        else if (key == "stock")
            c.stock = toObject<Stock>(v);
    });
    return c;
}

} // namespace orvella::products
