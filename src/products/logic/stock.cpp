/*
 * Turns one stock record from JSON into a Stock. The members are walked once, and each key's
 * position in a table selects the conversion and the field, so the order of keys in the record
 * does not matter. Missing keys leave their fields empty, and unknown ones are passed over.
 */
#include "products/logic/stock.h"

#include "core/json/json_key_table.h"
#include "products/logic/product.h"
#include "products/logic/product_reading.h"

namespace orvella::products {

namespace {

constexpr char kRecord[] = "Stock";

// The values are positions in keys(), so both lists must keep the same order: MfgDate is 11, and
// "mfg_date" is at index 11. A swap in one list alone would send values to the wrong fields. An
// enumerator named Product would clash with the struct used in fromJson.
enum Field {
    Id,
    WarehouseId,
    BatchNo,
    ProductStock,
    ProductPurchasePrice,
    ProfitPercent,
    ProductSalePrice,
    ProductWholeSalePrice,
    ProductDealerPrice,
    VariationData,
    VariantName,
    MfgDate,
    ExpireDate,
    ProductKey,
    Warehouse,
};

const JsonKeyTable& keys()
{
    static const JsonKeyTable table { "id", "warehouse_id", "batch_no", "productStock", "productPurchasePrice",
        "profit_percent", "productSalePrice", "productWholeSalePrice", "productDealerPrice", "variation_data",
        "variant_name", "mfg_date", "expire_date", "product", "warehouse" };
    return table;
}

// Null gives no list, while [] gives an empty one.
std::optional<QList<Json>> readVariationData(JsonView value)
{
    if (value.isNullish())
        return std::nullopt;
    if (!value.isArray())
        reading::throwNotAList("variation_data", value, kRecord);
    QList<Json> list;
    list.reserve(qsizetype(value.size()));
    value.forEachElement([&list](JsonView element) {
        // A replaced element keeps its place, so the list length stays that of the input:
        // [{"Size": "XL"}, 5] becomes [{"Size": "XL"}, {}].
        list.append(element.isObject() ? element.toJson() : Json::object());
    });
    return list;
}

} // namespace

Stock Stock::fromJson(JsonView json)
{
    using namespace reading;
    const JsonKeyTable& table = keys();
    Stock s;
    json.forEachMember([&](std::string_view key, JsonView v) {
        switch (table.find(key)) {
        case Id: s.id = toInt(v); break;
        case WarehouseId: s.warehouseId = toInt(v); break;
        case BatchNo: s.batchNo = toText(v); break;
        case ProductStock: s.productStock = toNum(v); break;
        case ProductPurchasePrice: s.productPurchasePrice = toNum(v); break;
        case ProfitPercent: s.profitPercent = toNum(v); break;
        case ProductSalePrice: s.productSalePrice = toNum(v); break;
        case ProductWholeSalePrice: s.productWholeSalePrice = toNum(v); break;
        case ProductDealerPrice: s.productDealerPrice = toNum(v); break;
        case VariationData: s.variationData = readVariationData(v); break;
        case VariantName: s.variantName = toSharedText(v); break;
        case MfgDate: s.mfgDate = toSharedText(v); break;
        case ExpireDate: s.expireDate = toSharedText(v); break;
        case ProductKey: s.product = toSharedObject<Product>(v); break;
        case Warehouse: s.warehouse = toSharedObject<catalogue::WarehouseData>(v); break;
        default: break; // keys the record reads past
        }
    });
    return s;
}

double Stock::quantity() const
{
    // An absent quantity cannot be told from a real 0 in this result.
    return productStock ? productStock->toDouble() : 0.0;
}

} // namespace orvella::products
