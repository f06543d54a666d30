/*
 * Reads the product inside a sale line and writes a shorter form of it. Reading uses one table for
 * the plain strict members and separate steps for the members with two spellings or nested
 * records; writing uses its own table, so a product that is written and read back loses its code,
 * purchase price, type and VAT.
 */
#include "core/records/sales_product.h"

#include "core/json/record_fields.h"
#include "core/records/sale_reading.h"

namespace orvella::sales {

namespace {
constexpr std::string_view kProduct = "SalesProduct";

constexpr auto kProductFields = std::tuple { records::field("id", &SalesProduct::id),
    records::field("productName", &SalesProduct::productName),
    records::field("productCode", &SalesProduct::productCode),
    records::field("category_id", &SalesProduct::categoryId),
    records::field("productPurchasePrice", &SalesProduct::productPurchasePrice),
    records::field("product_type", &SalesProduct::productType) };
// The writer puts the product's reference and its maker only.
constexpr auto kProductWritten = std::tuple { records::field("id", &SalesProduct::id),
    records::field("productName", &SalesProduct::productName),
    records::field("category_id", &SalesProduct::categoryId),
    records::field("productManufacturer", &SalesProduct::productManufacturer),
    records::fieldWhenPresent("category", &SalesProduct::category) };
} // namespace

SalesProduct SalesProduct::fromJson(JsonView json)
{
    SalesProduct product = records::readRecord<SalesProduct>(json, kProduct, kProductFields);
    // The spelling tried first wins when both hold a value; the manufacturer below prefers the
    // other style of key.
    product.vatType = reading::firstText({ { json, "vat_type" }, { json, "vatType" } }, kProduct);
    product.productManufacturer
        = reading::firstText({ { json, "productManufacturer" }, { json, "product_manufacturer" } }, kProduct);
    product.vat = records::nested<SalesVat>(json, "vat", kProduct);
    product.category = records::nested<Category>(json, "category", kProduct);
    // Only one of the two keys is checked. With "vat_id" null and "vatId" 3, "vatId" is checked;
    // with "vat_id" 3, "vatId" is not looked at.
    const std::string_view vatIdKey = json["vat_id"].isNullish() ? "vatId" : "vat_id";
    records::checkNumbers(json, { vatIdKey }, kProduct);
    return product;
}

Json SalesProduct::toJson() const
{
    return records::writeRecord(*this, kProductWritten);
}

} // namespace orvella::sales
