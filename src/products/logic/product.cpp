/*
 * Reads a product record from JSON and answers two questions about its stock. Each member's key is
 * looked up in a fixed table, and the position found there, named by Field, picks the reader that
 * fills the matching field. Nested records are read by their own types. Absent members leave their
 * fields empty.
 */
#include "products/logic/product.h"

#include "core/json/json_key_table.h"
#include "products/logic/product_reading.h"

namespace orvella::products {

namespace {

constexpr char kRecord[] = "Product";

// The order has to match the key table in keys() entry for entry: ProductName is 1 because
// "productName" stands second there. A new key needs the same place in both and a case in
// Product::fromJson. A shift in one alone would still compile, but would put values into the wrong
// fields.
enum Field {
    Id,
    ProductName,
    RackId,
    ShelfId,
    CategoryId,
    ProductCode,
    WarrantyInfo,
    VariationIds,
    ProductPicture,
    ProductTypeKey,
    ProductDealerPrice,
    TotalProfitLoss,
    ProductPurchasePrice,
    TotalSaleAmount,
    ProductSalePrice,
    SaleDetailsSumQuantities,
    ProductWholeSalePrice,
    AlertQty,
    ProfitPercent,
    VatAmount,
    VatType,
    ProductManufacturer,
    VatId,
    ModelId,
    StocksSumProductStock,
    // The Key ending here and on similar entries keeps the enumerator apart from the record type
    // of the same name, which fromJson has to name when reading it.
    UnitKey,
    VatKey,
    BrandKey,
    CategoryKey,
    ProductModelKey,
    Stocks,
    Rack,
    Shelf,
    ComboProducts,
};

const JsonKeyTable& keys()
{
    // Built on the first call and then shared, so reading a long product list doesn't build it
    // again for each record.
    static const JsonKeyTable table { "id", "productName", "rack_id", "shelf_id", "category_id", "productCode",
        "warranty_guarantee_info", "variation_ids", "productPicture", "product_type", "productDealerPrice",
        "total_profit_loss", "productPurchasePrice", "total_sale_amount", "productSalePrice",
        "sale_details_sum_quantities", "productWholeSalePrice", "alert_qty", "profit_percent", "vat_amount",
        "vat_type", "productManufacturer", "vat_id", "model_id", "stocks_sum_product_stock", "unit", "vat",
        "brand", "category", "product_model", "stocks", "rack", "shelf", "combo_products" };
    return table;
}

// Keeps null apart from an empty list: null gives an absent value, [] gives a list with no ids. A
// value of another kind is reported as an error under its key instead of being read as empty.
std::optional<QStringList> readVariationIds(JsonView value)
{
    if (value.isNullish())
        return std::nullopt;
    if (!value.isArray())
        reading::throwNotAList("variation_ids", value, kRecord);
    QStringList ids;
    ids.reserve(qsizetype(value.size()));
    // A null element names no variation and is left out.
    value.forEachElement([&ids](JsonView element) {
        if (auto id = reading::toSharedText(element))
            ids.append(std::move(*id));
    });
    return ids;
}

} // namespace

Product Product::fromJson(JsonView json)
{
    using namespace reading;
    const JsonKeyTable& table = keys();
    Product p;
    json.forEachMember([&](std::string_view key, JsonView v) {
        switch (table.find(key)) {
        case Id: p.id = toInt(v); break;
        case ProductName: p.productName = toText(v); break;
        case RackId: p.rackId = toInt(v); break;
        case ShelfId: p.shelfId = toInt(v); break;
        case CategoryId: p.categoryId = toInt(v); break;
        case ProductCode: p.productCode = toText(v); break;
        case WarrantyInfo: p.warrantyGuaranteeInfo = toObject<WarrantyGuaranteeInfo>(v); break;
        case VariationIds: p.variationIds = readVariationIds(v); break;
        case ProductPicture: p.productPicture = toText(v); break;
        case ProductTypeKey: p.productType = toSharedText(v); break;
        case ProductDealerPrice: p.productDealerPrice = toNum(v); break;
        case TotalProfitLoss: p.totalProfitLoss = toNum(v); break;
        case ProductPurchasePrice: p.productPurchasePrice = toNum(v); break;
        case TotalSaleAmount: p.totalSaleAmount = toNum(v); break;
        case ProductSalePrice: p.productSalePrice = toNum(v); break;
        case SaleDetailsSumQuantities: p.saleDetailsSumQuantities = toNum(v); break;
        case ProductWholeSalePrice: p.productWholeSalePrice = toNum(v); break;
        case AlertQty: p.alertQty = toNum(v); break;
        case ProfitPercent: p.profitPercent = toNum(v); break;
        case VatAmount: p.vatAmount = toNum(v); break;
        case VatType: p.vatType = toSharedText(v); break;
        case ProductManufacturer: p.productManufacturer = toSharedText(v); break;
        case VatId: p.vatId = toInt(v); break;
        case ModelId: p.modelId = toInt(v); break;
        case StocksSumProductStock: p.stocksSumProductStock = toNum(v); break;
        case UnitKey: p.unit = toObject<Unit>(v); break;
        case VatKey: p.vat = toObject<Vat>(v); break;
        case BrandKey: p.brand = toObject<Brand>(v); break;
        case CategoryKey: p.category = toObject<Category>(v); break;
        case ProductModelKey: p.productModel = toObject<ProductModel>(v); break;
        case Stocks: p.stocks = mapList<Stock>(v, "stocks", kRecord); break;
        // The rack and shelf are read as the catalogue reads them: strictly, so a member of the
        // wrong kind makes the product unreadable.
        case Rack: p.rack = toSharedObject<catalogue::RackData>(v); break;
        case Shelf: p.shelf = toSharedObject<catalogue::ShelfData>(v); break;
        case ComboProducts: p.comboProducts = mapList<ComboProductComponent>(v, "combo_products", kRecord); break;
        default: break; // keys the record reads past
        }
    });
    return p;
}

// Uses the sum that came with the record and doesn't add up the batches: with batches of 5 and 7
// but no sum, the result is 0, not 12.
double Product::totalStock() const
{
    return stocksSumProductStock ? stocksSumProductStock->toDouble() : 0.0;
}

// The pointer leads into this product's own list, so it holds only while the product exists and
// its batches aren't changed. It is null both when the list is absent and when it is empty, so
// callers have to check it.
const Stock* Product::firstStock() const
{
    return stocks && !stocks->isEmpty() ? &stocks->first() : nullptr;
}

} // namespace orvella::products
