#include "core/records/sales_product.h"

#include "core/json/record_io.h"
#include "core/json/strict.h"
#include "core/records/sale_reading.h"

namespace orvella::sales {

namespace {
constexpr std::string_view kProduct = "SalesProduct";
} // namespace

SalesProduct SalesProduct::fromJson(JsonView json)
{
    strict::requireObject(json, kProduct);
    SalesProduct product;
    product.id = strict::jsonNumber(json, "id", kProduct);
    product.productName = strict::text(json, "productName", kProduct);
    product.productCode = strict::text(json, "productCode", kProduct);
    product.categoryId = strict::jsonNumber(json, "category_id", kProduct);
    product.productPurchasePrice = strict::jsonNumber(json, "productPurchasePrice", kProduct);
    product.productType = strict::text(json, "product_type", kProduct);
    product.vatType = reading::firstText({ { json, "vat_type" }, { json, "vatType" } }, kProduct);
    product.productManufacturer
        = reading::firstText({ { json, "productManufacturer" }, { json, "product_manufacturer" } }, kProduct);
    product.vat = records::nested<SalesVat>(json, "vat", kProduct);
    product.category = records::nested<Category>(json, "category", kProduct);
    const std::string_view vatIdKey = json["vat_id"].isNullish() ? "vatId" : "vat_id";
    records::checkNumbers(json, { vatIdKey }, kProduct);
    return product;
}

Json SalesProduct::toJson() const
{
    Json json = Json::object();
    json["id"] = records::write(id);
    json["productName"] = records::write(productName);
    json["category_id"] = records::write(categoryId);
    json["productManufacturer"] = records::write(productManufacturer);
    if (category)
        json["category"] = category->toJson();
    return json;
}

} // namespace orvella::sales
