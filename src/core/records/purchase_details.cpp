/*
 * Reads purchase lines with their products and batches, and writes lines and products back in a
 * shorter form. Lines and products each have one table for reading and another for writing, so a
 * round trip loses the members that the second table lacks. Reading a line also reads its product
 * and batch, and a wrong kind inside either one fails the line.
 */
#include "core/records/purchase_details.h"

#include "core/json/record_fields.h"

namespace orvella::purchases {

namespace {
constexpr std::string_view kProduct = "Product";
constexpr std::string_view kStock = "PurchaseStock";
constexpr std::string_view kDetails = "PurchaseDetails";

// A new member of Product has to be listed here to be read, and in the written table as well if it
// is to be sent. The product type, the tax amount, the tax type and the tax record are in this
// table alone.
constexpr auto kProductFields
    = std::tuple { records::field("id", &Product::id), records::field("productName", &Product::productName),
          records::field("product_type", &Product::productType),
          records::field("category_id", &Product::categoryId),
          records::field("vat_amount", &Product::vatAmount), records::field("vat_type", &Product::vatType),
          records::field("category", &Product::category), records::field("vat", &Product::vat) };
// The writer puts the product's reference only.
constexpr auto kProductWritten
    = std::tuple { records::field("id", &Product::id), records::field("productName", &Product::productName),
          records::field("category_id", &Product::categoryId),
          records::fieldWhenPresent("category", &Product::category) };
// The keys mix camel case and snake case, as in "productStock" beside "stock_id", and have to
// match the JSON exactly.
constexpr auto kDetailsFields = std::tuple { records::field("id", &PurchaseDetails::id),
    records::field("purchase_id", &PurchaseDetails::purchaseId),
    records::field("product_id", &PurchaseDetails::productId),
    records::field("productPurchasePrice", &PurchaseDetails::productPurchasePrice),
    records::field("quantities", &PurchaseDetails::quantities),
    records::field("productDealerPrice", &PurchaseDetails::productDealerPrice),
    records::field("productSalePrice", &PurchaseDetails::productSalePrice),
    records::field("productStock", &PurchaseDetails::productStock),
    records::field("profit_percent", &PurchaseDetails::profitPercent),
    records::field("mfg_date", &PurchaseDetails::mfgDate),
    records::field("expire_date", &PurchaseDetails::expireDate),
    records::field("stock_id", &PurchaseDetails::stockId),
    records::field("productWholeSalePrice", &PurchaseDetails::productWholeSalePrice),
    records::field("product", &PurchaseDetails::product), records::field("stock", &PurchaseDetails::stock) };
// The writer puts the line as the server takes it back.
constexpr auto kDetailsWritten = std::tuple { records::field("id", &PurchaseDetails::id),
    records::field("purchase_id", &PurchaseDetails::purchaseId),
    records::field("product_id", &PurchaseDetails::productId),
    records::field("productPurchasePrice", &PurchaseDetails::productPurchasePrice),
    records::field("quantities", &PurchaseDetails::quantities),
    records::field("stock_id", &PurchaseDetails::stockId),
    records::fieldWhenPresent("product", &PurchaseDetails::product) };
} // namespace

Product Product::fromJson(JsonView json)
{
    return records::readRecord<Product>(json, kProduct, kProductFields);
}

Json Product::toJson() const
{
    return records::writeRecord(*this, kProductWritten);
}

PurchaseStock PurchaseStock::fromJson(JsonView json)
{
    // Comes before the member reads, so a value that is no object is refused as a whole. This
    // record is read member by member because batchNo is a plain text with a default, not an
    // optional.
    strict::requireObject(json, kStock);
    PurchaseStock stock;
    stock.id = strict::jsonNumber(json, "id", kStock);
    // The condition tests whether a text is present, not whether it has characters. No batch
    // number leaves the default "N/A" standing, while "" is present and replaces it.
    if (auto batch = strict::text(json, "batch_no", kStock))
        stock.batchNo = std::move(*batch);
    stock.variantName = strict::text(json, "variant_name", kStock);
    stock.warehouseId = strict::jsonNumber(json, "warehouse_id", kStock);
    return stock;
}

PurchaseDetails PurchaseDetails::fromJson(JsonView json)
{
    return records::readRecord<PurchaseDetails>(json, kDetails, kDetailsFields);
}

Json PurchaseDetails::toJson() const
{
    // A line with quantities 3, stock_id 8 and a loaded batch is written with both numbers, but
    // without the batch record and without its dealer, sale and wholesale prices.
    return records::writeRecord(*this, kDetailsWritten);
}

} // namespace orvella::purchases
