#include "core/records/purchase_transaction.h"

#include "core/json/json_list_reader.h"
#include "core/json/lenient.h"
#include "core/json/record_io.h"
#include "core/json/strict.h"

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
    const qint64 value = text->trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}
} // namespace

PurchaseTransaction PurchaseTransaction::fromJson(JsonView json)
{
    strict::requireObject(json, kRecord);
    PurchaseTransaction purchase;
    purchase.id = strict::jsonNumber(json, "id", kRecord);
    purchase.partyId = strict::jsonNumber(json, "party_id", kRecord);
    purchase.businessId = strict::jsonNumber(json, "business_id", kRecord);
    purchase.userId = strict::jsonNumber(json, "user_id", kRecord);
    purchase.discountAmount = strict::jsonNumber(json, "discountAmount", kRecord);
    purchase.discountPercent = strict::jsonNumber(json, "discount_percent", kRecord);
    purchase.shippingCharge = strict::jsonNumber(json, "shipping_charge", kRecord);
    purchase.discountType = strict::text(json, "discount_type", kRecord);
    purchase.dueAmount = strict::jsonNumber(json, "dueAmount", kRecord);
    purchase.changeAmount = strict::jsonNumber(json, "change_amount", kRecord);
    purchase.vatAmount = strict::jsonNumber(json, "vat_amount", kRecord);
    purchase.vatPercent = strict::jsonNumber(json, "vat_percent", kRecord);
    purchase.vatId = strict::jsonNumber(json, "vat_id", kRecord);
    purchase.paidAmount = strict::jsonNumber(json, "paidAmount", kRecord);
    purchase.totalAmount = strict::jsonNumber(json, "totalAmount", kRecord);
    purchase.invoiceNumber = strict::text(json, "invoiceNumber", kRecord);
    purchase.isPaid = strict::boolean(json, "isPaid", kRecord);
    purchase.paymentTypeId = wholeNumberFromText(json, "payment_type_id");
    purchase.vat = records::nested<PurchaseVat>(json, "vat", kRecord);
    purchase.purchaseDate = strict::text(json, "purchaseDate", kRecord);
    purchase.createdAt = strict::text(json, "created_at", kRecord);
    purchase.updatedAt = strict::text(json, "updated_at", kRecord);
    purchase.paymentType = records::nested<PaymentType>(json, "payment_type", kRecord);
    purchase.branch = records::nested<Branch>(json, "branch", kRecord);
    purchase.user = records::nested<User>(json, "user", kRecord);
    purchase.party = records::nested<Party>(json, "party", kRecord);
    purchase.details = records::list<PurchaseDetails>(json, "details", kRecord);
    purchase.purchaseReturns = records::list<PurchaseReturn>(json, "purchase_returns", kRecord);
    purchase.transactions = records::list<sales::PaymentsTransaction>(json, "transactions", kRecord);
    return purchase;
}

PurchaseList purchaseListFromJson(JsonView answer)
{
    constexpr std::string_view kList = "purchase list";
    strict::requireObject(answer, kList);
    const JsonView data = strict::array(answer, "data", kList);
    if (!data.isArray())
        strict::throwWrongKind("data", "a list", data, kList);
    std::atomic<int> unreadable { 0 };
    PurchaseList out;
    out.records = readListElements<PurchaseTransaction>(data, [&unreadable](JsonView element) {
        try {
            return std::optional<PurchaseTransaction>(PurchaseTransaction::fromJson(element));
        } catch (const JsonError& error) {
            if (error.reason() == JsonError::Reason::TooDeep)
                throw;
        } catch (const std::exception&) {
        }
        ++unreadable;
        return std::optional<PurchaseTransaction>();
    });
    out.unreadable = unreadable.load();
    return out;
}

} // namespace orvella::purchases
