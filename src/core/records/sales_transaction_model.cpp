/*
 * Turns the server's JSON into sales, one at a time or as a list answer. A sale is read in passes
 * over the same object: the strict head, the party, the strict tail, the lenient amounts, and last
 * the members that are only checked. A strict failure in one of these passes throws and gives up
 * that sale; the list reader counts such a sale and goes on with the next.
 */
#include "core/records/sales_transaction_model.h"

#include "core/json/lenient.h"
#include "core/json/record_fields.h"

namespace orvella::sales {

namespace {
constexpr std::string_view kRecord = "SalesTransactionModel";
constexpr std::string_view kList = "sales list";

// A missing number and one that does not read give the same result, zero. The text "12.5" gives
// 12.5, and "abc" gives 0.
JsonNumber numberOrZero(JsonView json, std::string_view key)
{
    return lenient::optJsonNumber(json, key).value_or(JsonNumber());
}

// The strict members up to the user, and those after the party (which is never empty: a guest
// when the sale names none).
constexpr auto kHeadFields = std::tuple { records::field("id", &SalesTransactionModel::id),
    records::field("discountAmount", &SalesTransactionModel::discountAmount),
    records::field("dueAmount", &SalesTransactionModel::dueAmount),
    records::field("isPaid", &SalesTransactionModel::isPaid),
    records::field("vat_amount", &SalesTransactionModel::vatAmount),
    records::field("paidAmount", &SalesTransactionModel::paidAmount),
    records::field("change_amount", &SalesTransactionModel::changeAmount),
    records::field("totalAmount", &SalesTransactionModel::totalAmount),
    records::field("payment_type", &SalesTransactionModel::paymentType),
    records::field("branch", &SalesTransactionModel::branch),
    records::field("discount_type", &SalesTransactionModel::discountType),
    records::field("invoiceNumber", &SalesTransactionModel::invoiceNumber),
    records::field("saleDate", &SalesTransactionModel::saleDate),
    records::field("created_at", &SalesTransactionModel::createdAt),
    records::field("user", &SalesTransactionModel::user) };
// The list members rest on the readers of their elements, so a wrong kind in one sale line or one
// return fails the whole sale.
constexpr auto kTailFields = std::tuple { records::field("meta", &SalesTransactionModel::meta),
    records::field("vat", &SalesTransactionModel::vat),
    records::field("details", &SalesTransactionModel::salesDetails),
    records::field("sale_returns", &SalesTransactionModel::salesReturns),
    records::field("transactions", &SalesTransactionModel::transactions),
    records::field("image", &SalesTransactionModel::image) };
} // namespace

SalesTransactionModel SalesTransactionModel::fromJson(JsonView json)
{
    SalesTransactionModel sale = records::readRecord<SalesTransactionModel>(json, kRecord, kHeadFields);
    // Assigned only when a party was read; otherwise the guest set by the member's initializer
    // stays. That is why the party is in neither table.
    if (auto party = records::nested<SalesParty>(json, "party", kRecord))
        sale.party = std::move(*party);
    records::readFields(json, kRecord, sale, kTailFields);
    // Read leniently: they never fail the sale.
    sale.discountPercent = numberOrZero(json, "discount_percent");
    sale.shippingCharge = numberOrZero(json, "shipping_charge");
    sale.roundingAmount = numberOrZero(json, "rounding_amount");
    sale.actualTotalAmount = numberOrZero(json, "actual_total_amount");
    // The fallback is the same text as the member's initializer, so a sale read without the option
    // equals a default one in this member.
    sale.roundingOption = lenient::optText(json, "rounding_option").value_or(QStringLiteral("null"));
    // Nothing here is stored, yet a wrong kind, such as "user_id" sent as text, still fails the
    // sale.
    records::checkNumbers(json, { "business_id", "user_id", "vat_percent", "vat_id", "lossProfit" }, kRecord);
    records::checkTexts(json, { "updated_at" }, kRecord);
    return sale;
}

SalesList salesListFromJson(JsonView answer)
{
    strict::requireObject(answer, kList);
    const JsonView data = strict::array(answer, "data", kList);
    // A "data" that is missing or null is not taken for an empty list of sales; whatever is no
    // array here throws.
    if (!data.isArray())
        strict::throwWrongKind("data", "a list", data, kList);
    // The failure of one sale stays with that sale: of three elements, where the second has its
    // "totalAmount" as text, two sales are returned and one is counted as unread.
    return readEachRecord<SalesTransactionModel>(
        data, [](JsonView element) { return SalesTransactionModel::fromJson(element); });
}

} // namespace orvella::sales
