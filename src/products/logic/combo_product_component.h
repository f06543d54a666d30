#pragma once

#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "products/logic/stock.h"

#include <QtGlobal>

#include <optional>

namespace orvella::products {

// One component of a combo product: a quantity taken from one stock batch. Read leniently;
// fails only on a malformed nested batch.
struct ComboProductComponent {
    std::optional<qint64> id; // "id"
    std::optional<qint64> stockId; // "stock_id": the batch the goods come from
    std::optional<JsonNumber> purchasePrice; // "purchase_price"
    std::optional<JsonNumber> quantity; // "quantity": how many go into one combo
    std::optional<Stock> stock; // "stock", with its product inside

    static ComboProductComponent fromJson(JsonView json);
};

} // namespace orvella::products
