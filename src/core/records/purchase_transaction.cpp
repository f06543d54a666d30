/*
 * Reads purchases from JSON, one at a time or as the "data" list of a server answer. A single
 * purchase is strict: a member of the wrong kind throws, except for the payment type's id. The
 * list reader builds on that and turns most failures into a count, so one bad purchase does not
 * cost the others, while an answer without a list fails as a whole.
 */
#include "core/records/purchase_transaction.h"

#include "core/json/json_list_reader.h"
#include "core/json/lenient.h"
#include "core/json/record_fields.h"

#include <atomic>

namespace orvella::purchases {

namespace {
constexpr std::string_view kRecord = "PurchaseTransaction";

// The whole number that the value's text form spells, if it spells one: 7 and "7" give 7;
// 7.0, "7.5", "x", true and null give none.
std::optional<qint64> wholeNumberFromText(JsonView json, std::string_view key)
{
    const std::optional<QString> text = lenient::optText(json, key);
    if (!text)
        return std::nullopt;
    bool ok = false;
    // The flag is needed because a failed conversion also returns 0, which could not be told from
    // a real 0. Empty text, a decimal point and a value beyond 64 bits all clear it; " 7 " passes,
    // as it is trimmed first.
    const qint64 value = text->trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}
// Every member but the payment type's id, which is read from its text form.
constexpr auto kFields = std::tuple { records::field("id", &PurchaseTransaction::id),
    records::field("party_id", &PurchaseTransaction::partyId),
    records::field("business_id", &PurchaseTransaction::businessId),
    records::field("user_id", &PurchaseTransaction::userId),
    records::field("discountAmount", &PurchaseTransaction::discountAmount),
    records::field("discount_percent", &PurchaseTransaction::discountPercent),
    records::field("shipping_charge", &PurchaseTransaction::shippingCharge),
    records::field("discount_type", &PurchaseTransaction::discountType),
    records::field("dueAmount", &PurchaseTransaction::dueAmount),
    records::field("change_amount", &PurchaseTransaction::changeAmount),
    records::field("vat_amount", &PurchaseTransaction::vatAmount),
    records::field("vat_percent", &PurchaseTransaction::vatPercent),
    records::field("vat_id", &PurchaseTransaction::vatId),
    records::field("paidAmount", &PurchaseTransaction::paidAmount),
    records::field("totalAmount", &PurchaseTransaction::totalAmount),
    records::field("invoiceNumber", &PurchaseTransaction::invoiceNumber),
    records::field("isPaid", &PurchaseTransaction::isPaid),
    records::field("vat", &PurchaseTransaction::vat),
    records::field("purchaseDate", &PurchaseTransaction::purchaseDate),
    records::field("created_at", &PurchaseTransaction::createdAt),
    records::field("updated_at", &PurchaseTransaction::updatedAt),
    records::field("payment_type", &PurchaseTransaction::paymentType),
    records::field("branch", &PurchaseTransaction::branch),
    records::field("user", &PurchaseTransaction::user),
    records::field("party", &PurchaseTransaction::party),
    records::field("details", &PurchaseTransaction::details),
    records::field("purchase_returns", &PurchaseTransaction::purchaseReturns),
    records::field("transactions", &PurchaseTransaction::transactions) };
} // namespace

PurchaseTransaction PurchaseTransaction::fromJson(JsonView json)
{
    PurchaseTransaction purchase = records::readRecord<PurchaseTransaction>(json, kRecord, kFields);
    // An id of "x" leaves just this field empty, where the same text in a number field of the
    // table would throw.
    purchase.paymentTypeId = wholeNumberFromText(json, "payment_type_id"); // never fails the record
    return purchase;
}

PurchaseList purchaseListFromJson(JsonView answer)
{
    constexpr std::string_view kList = "purchase list";
    strict::requireObject(answer, kList);
    const JsonView data = strict::array(answer, "data", kList);
    // A view that is not a list can still arrive here; throwing keeps it from passing for an empty
    // purchase list.
    if (!data.isArray())
        strict::throwWrongKind("data", "a list", data, kList);
    // Atomic, so the count stays right even if elements are read on several threads. The lambda
    // refers to this local, so it must not be kept beyond this call.
    std::atomic<int> unreadable { 0 };
    PurchaseList out;
    out.records = readListElements<PurchaseTransaction>(data, [&unreadable](JsonView element) {
        try {
            return std::optional<PurchaseTransaction>(PurchaseTransaction::fromJson(element));
        } catch (const JsonError& error) {
            // Too deep a nesting is passed on instead of being counted as one bad purchase. The
            // handler below does not catch this rethrow, since handlers of the same try do not see
            // each other's exceptions. Other reasons fall through to the count.
            if (error.reason() == JsonError::Reason::TooDeep)
                throw;
        } catch (const std::exception&) {
        }
        // Reached only after a failure, as success returns inside the try: two bad purchases among
        // five leave the count at 2.
        ++unreadable;
        return std::optional<PurchaseTransaction>();
    });
    out.unreadable = unreadable.load();
    return out;
}

} // namespace orvella::purchases
