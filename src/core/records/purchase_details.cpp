#include "core/records/purchase_details.h"

#include "core/json/record_io.h"
#include "core/json/strict.h"

namespace orvella::purchases {

namespace {
constexpr std::string_view kProductVat = "PurchaseProductVat";
constexpr std::string_view kProduct = "Product";
constexpr std::string_view kStock = "PurchaseStock";
constexpr std::string_view kDetails = "PurchaseDetails";
} // namespace

PurchaseProductVat PurchaseProductVat::fromJson(JsonView json)
{
    strict::requireObject(json, kProductVat);
    PurchaseProductVat vat;
    vat.id = strict::jsonNumber(json, "id", kProductVat);
    vat.name = strict::text(json, "name", kProductVat);
    vat.rate = strict::jsonNumber(json, "rate", kProductVat);
    return vat;
}

Product Product::fromJson(JsonView json)
{
    strict::requireObject(json, kProduct);
    Product product;
    product.id = strict::jsonNumber(json, "id", kProduct);
    product.productName = strict::text(json, "productName", kProduct);
    product.productType = strict::text(json, "product_type", kProduct);
    product.categoryId = strict::jsonNumber(json, "category_id", kProduct);
    product.vatAmount = strict::jsonNumber(json, "vat_amount", kProduct);
    product.vatType = strict::text(json, "vat_type", kProduct);
    product.category = records::nested<Category>(json, "category", kProduct);
    product.vat = records::nested<PurchaseProductVat>(json, "vat", kProduct);
    return product;
}

Json Product::toJson() const
{
    Json json = Json::object();
    json["id"] = records::write(id);
    json["productName"] = records::write(productName);
    json["category_id"] = records::write(categoryId);
    if (category)
        json["category"] = category->toJson();
    return json;
}

PurchaseStock PurchaseStock::fromJson(JsonView json)
{
    strict::requireObject(json, kStock);
    PurchaseStock stock;
    stock.id = strict::jsonNumber(json, "id", kStock);
    if (auto batch = strict::text(json, "batch_no", kStock))
        stock.batchNo = std::move(*batch);
    stock.variantName = strict::text(json, "variant_name", kStock);
    stock.warehouseId = strict::jsonNumber(json, "warehouse_id", kStock);
    return stock;
}

PurchaseDetails PurchaseDetails::fromJson(JsonView json)
{
    strict::requireObject(json, kDetails);
    PurchaseDetails line;
    line.id = strict::jsonNumber(json, "id", kDetails);
    line.purchaseId = strict::jsonNumber(json, "purchase_id", kDetails);
    line.productId = strict::jsonNumber(json, "product_id", kDetails);
    line.productPurchasePrice = strict::jsonNumber(json, "productPurchasePrice", kDetails);
    line.quantities = strict::jsonNumber(json, "quantities", kDetails);
    line.productDealerPrice = strict::jsonNumber(json, "productDealerPrice", kDetails);
    line.productSalePrice = strict::jsonNumber(json, "productSalePrice", kDetails);
    line.productStock = strict::jsonNumber(json, "productStock", kDetails);
    line.profitPercent = strict::jsonNumber(json, "profit_percent", kDetails);
    line.mfgDate = strict::text(json, "mfg_date", kDetails);
    line.expireDate = strict::text(json, "expire_date", kDetails);
    line.stockId = strict::jsonNumber(json, "stock_id", kDetails);
    line.productWholeSalePrice = strict::jsonNumber(json, "productWholeSalePrice", kDetails);
    line.product = records::nested<Product>(json, "product", kDetails);
    line.stock = records::nested<PurchaseStock>(json, "stock", kDetails);
    return line;
}

Json PurchaseDetails::toJson() const
{
    Json json = Json::object();
    json["id"] = records::write(id);
    json["purchase_id"] = records::write(purchaseId);
    json["product_id"] = records::write(productId);
    json["productPurchasePrice"] = records::write(productPurchasePrice);
    json["quantities"] = records::write(quantities);
    json["stock_id"] = records::write(stockId);
    if (product)
        json["product"] = product->toJson();
    return json;
}

} // namespace orvella::purchases
