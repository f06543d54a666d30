/*
 * Builds one sale line from JSON, together with its stock batch and its warranty. The strict
 * members are read first through a table, then the VAT numbers leniently, then the nested records.
 * VAT type, VAT and rate are settled in order of preference, the line's own values before the
 * product's, so the order of the steps decides which value wins. A wrong kind in a strict member
 * throws and ends the reading of the whole line.
 */
#include "core/records/sales_details.h"

#include "core/json/lenient.h"
#include "core/json/record_fields.h"
#include "core/json/strict.h"
#include "core/records/sale_reading.h"

namespace orvella::sales {

namespace {
constexpr std::string_view kStock = "SalesStock";
constexpr std::string_view kWarranty = "WarrantyGuaranteeInfo";
constexpr std::string_view kDetails = "SalesDetails";

// The line's own strict members, before the ones it reads leniently.
constexpr auto kDetailsFields = std::tuple { records::field("id", &SalesDetails::id),
    records::field("product_id", &SalesDetails::productId), records::field("price", &SalesDetails::price),
    records::field("discount", &SalesDetails::discount), records::field("lossProfit", &SalesDetails::lossProfit),
    records::field("quantities", &SalesDetails::quantities),
    records::field("productPurchasePrice", &SalesDetails::productPurchasePrice) };

// The rate of the line's VAT, when it has one with a rate.
void fallBackToVatRate(SalesDetails& line)
{
    // Runs only while the rate is empty, so a rate the line sent is kept, even 0. With no
    // "vat_rate" and a VAT of rate 15 the line gets 15; with "vat_rate" 5 it stays 5.
    if (!line.vatRate && line.vat && line.vat->rate)
        line.vatRate = line.vat->rate;
}
} // namespace

SalesStock SalesStock::fromJson(JsonView json)
{
    strict::requireObject(json, kStock);
    SalesStock stock;
    stock.id = strict::jsonNumber(json, "id", kStock);
    // Only a missing text becomes "N/A"; a batch number sent as a JSON number is a wrong kind and
    // fails the stock.
    stock.batchNo = strict::text(json, "batch_no", kStock).value_or(QStringLiteral("N/A"));
    stock.productStock = strict::jsonNumber(json, "productStock", kStock);
    return stock;
}

WarrantyGuaranteeInfo WarrantyGuaranteeInfo::fromJson(JsonView json)
{
    strict::requireObject(json, kWarranty);
    WarrantyGuaranteeInfo info;
    // Durations may come as numbers or texts, but the units are strict: a unit sent as 12 fails
    // the record.
    info.warrantyDuration = lenient::optText(json, "warranty_duration");
    info.warrantyUnit = strict::text(json, "warranty_unit", kWarranty);
    info.guaranteeDuration = lenient::optText(json, "guarantee_duration");
    info.guaranteeUnit = strict::text(json, "guarantee_unit", kWarranty);
    return info;
}

SalesDetails SalesDetails::fromJson(JsonView json)
{
    SalesDetails line = records::readRecord<SalesDetails>(json, kDetails, kDetailsFields);
    // These six never fail the line. A "vat_rate" that does not read leaves the rate empty, which
    // lets the VAT's own rate fill it further down.
    line.vatRate = lenient::optJsonNumber(json, "vat_rate");
    line.vatAmount = lenient::optJsonNumber(json, "vat_amount");
    line.cgstRate = lenient::optJsonNumber(json, "cgst_rate");
    line.cgstAmount = lenient::optJsonNumber(json, "cgst_amount");
    line.sgstRate = lenient::optJsonNumber(json, "sgst_rate");
    line.sgstAmount = lenient::optJsonNumber(json, "sgst_amount");

    // The product's own values stand in for the line's where the line has none.
    const JsonView product = json["product"];
    // The order is the preference: "vatType" on the line beats "vat_type" on the product. A
    // product that is no object is passed over, but the first value found must be a text, or the
    // line fails even if a later place holds one.
    line.vatType = reading::firstText(
        { { json, "vat_type" }, { json, "vatType" }, { product, "vat_type" }, { product, "vatType" } },
        kDetails);
    line.vat = records::nested<SalesVat>(json, "vat", kDetails);
    // The raw product is used because line.product is not read yet at this point.
    if (!line.vat && product.isObject())
        line.vat = records::nested<SalesVat>(product, "vat", kDetails);
    fallBackToVatRate(line);

    line.stock = records::nested<SalesStock>(json, "stock", kDetails);
    line.warrantyGuaranteeInfo
        = records::nested<WarrantyGuaranteeInfo>(json, "warranty_guarantee_info", kDetails);
    line.product = records::nested<SalesProduct>(json, "product", kDetails);
    // Fills only what is still empty, so values settled above are not replaced.
    if (line.product) {
        if (!line.vatType && line.product->vatType)
            line.vatType = line.product->vatType;
        if (!line.vat && line.product->vat)
            line.vat = line.product->vat;
        fallBackToVatRate(line);
    }

    // Checked for their kind and then dropped: a "stock_id" sent as text still fails the line.
    records::checkNumbers(json, { "sale_id", "stock_id", "vat_id" }, kDetails);
    records::checkTexts(json, { "mfg_date", "expire_date", "created_at", "updated_at" }, kDetails);
    return line;
}

} // namespace orvella::sales
