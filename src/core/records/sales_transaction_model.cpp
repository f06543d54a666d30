#include "core/records/sales_transaction_model.h"

#include "core/json/lenient.h"
#include "core/json/record_io.h"
#include "core/json/strict.h"

namespace orvella::sales {

namespace {
constexpr std::string_view kRecord = "SalesTransactionModel";
constexpr std::string_view kList = "sales list";

JsonNumber numberOrZero(JsonView json, std::string_view key)
{
    return lenient::optJsonNumber(json, key).value_or(JsonNumber());
}
} // namespace

SalesTransactionModel SalesTransactionModel::fromJson(JsonView json)
{
    strict::requireObject(json, kRecord);
    SalesTransactionModel sale;
    sale.id = strict::jsonNumber(json, "id", kRecord);
    sale.discountAmount = strict::jsonNumber(json, "discountAmount", kRecord);
    sale.discountPercent = numberOrZero(json, "discount_percent");
    sale.shippingCharge = numberOrZero(json, "shipping_charge");
    sale.dueAmount = strict::jsonNumber(json, "dueAmount", kRecord);
    sale.isPaid = strict::boolean(json, "isPaid", kRecord);
    sale.vatAmount = strict::jsonNumber(json, "vat_amount", kRecord);
    sale.paidAmount = strict::jsonNumber(json, "paidAmount", kRecord);
    sale.changeAmount = strict::jsonNumber(json, "change_amount", kRecord);
    sale.totalAmount = strict::jsonNumber(json, "totalAmount", kRecord);
    sale.roundingAmount = numberOrZero(json, "rounding_amount");
    sale.actualTotalAmount = numberOrZero(json, "actual_total_amount");
    sale.roundingOption = lenient::optText(json, "rounding_option").value_or(QStringLiteral("null"));
    sale.paymentType = records::nested<PaymentType>(json, "payment_type", kRecord);
    sale.branch = records::nested<Branch>(json, "branch", kRecord);
    sale.discountType = strict::text(json, "discount_type", kRecord);
    sale.invoiceNumber = strict::text(json, "invoiceNumber", kRecord);
    sale.saleDate = strict::text(json, "saleDate", kRecord);
    sale.createdAt = strict::text(json, "created_at", kRecord);
    sale.user = records::nested<User>(json, "user", kRecord);
    if (auto party = records::nested<SalesParty>(json, "party", kRecord))
        sale.party = std::move(*party);
    sale.meta = records::nested<Meta>(json, "meta", kRecord);
    sale.vat = records::nested<SalesVat>(json, "vat", kRecord);
    sale.salesDetails = records::list<SalesDetails>(json, "details", kRecord);
    sale.salesReturns = records::list<SalesReturn>(json, "sale_returns", kRecord);
    sale.transactions = records::list<PaymentsTransaction>(json, "transactions", kRecord);
    sale.image = strict::text(json, "image", kRecord);
    records::checkNumbers(json, { "business_id", "user_id", "vat_percent", "vat_id", "lossProfit" }, kRecord);
    records::checkTexts(json, { "updated_at" }, kRecord);
    return sale;
}

SalesList salesListFromJson(JsonView answer)
{
    strict::requireObject(answer, kList);
    const JsonView data = strict::array(answer, "data", kList);
    if (!data.isArray())
        strict::throwWrongKind("data", "a list", data, kList);
    return readEachRecord<SalesTransactionModel>(
        data, [](JsonView element) { return SalesTransactionModel::fromJson(element); });
}

} // namespace orvella::sales
