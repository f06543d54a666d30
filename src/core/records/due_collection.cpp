/*
 * Converts collected dues and open invoices between JSON and records. Most of the work is done by
 * field tables that pair a JSON key with a member; records::readRecord and records::writeRecord
 * walk them. Reading and writing use different tables because the two formats differ in keys,
 * order and members. PaymentType is converted by hand since its members are required, and the
 * invoice list is read separately because its key depends on the party's type.
 */
#include "core/records/due_collection.h"

#include "core/json/record_fields.h"

namespace orvella::dues {

namespace {
constexpr std::string_view kPaymentType = "PaymentType";
constexpr std::string_view kCollection = "DueCollection";
constexpr std::string_view kDueInvoices = "DueCollectionInvoice";

// Shared by reading and writing, so a field added here appears in both directions.
constexpr auto kCollectionAmounts = std::tuple { records::field("id", &DueCollection::id),
    records::field("business_id", &DueCollection::businessId),
    records::field("party_id", &DueCollection::partyId), records::field("user_id", &DueCollection::userId),
    records::field("sale_id", &DueCollection::saleId),
    records::field("purchase_id", &DueCollection::purchaseId),
    records::field("totalDue", &DueCollection::totalDue),
    records::field("dueAmountAfterPay", &DueCollection::dueAmountAfterPay),
    records::field("payDueAmount", &DueCollection::payDueAmount) };
// Used for reading only, because it holds the invoice number; the written table lists its own
// dates.
constexpr auto kCollectionDates = std::tuple { records::field("paymentDate", &DueCollection::paymentDate),
    records::field("invoiceNumber", &DueCollection::invoiceNumber),
    records::field("created_at", &DueCollection::createdAt),
    records::field("updated_at", &DueCollection::updatedAt) };
// Reads the payment type from "payment_type", while the writer uses "paymentType", so what toJson
// gives is not input for fromJson.
constexpr auto kCollectionRead = std::tuple_cat(kCollectionAmounts, kCollectionDates,
    std::tuple { records::field("user", &DueCollection::user), records::field("party", &DueCollection::party),
        records::field("payment_type", &DueCollection::paymentType),
        records::field("branch", &DueCollection::branch),
        records::field("transactions", &DueCollection::transactions) });
// The writer names the payment type in camel case, leaves the invoice number and the payments
// out, and the user and the party while there are none.
constexpr auto kCollectionWritten = std::tuple_cat(kCollectionAmounts,
    std::tuple { records::field("paymentType", &DueCollection::paymentType),
        records::field("paymentDate", &DueCollection::paymentDate),
        records::field("created_at", &DueCollection::createdAt),
        records::field("updated_at", &DueCollection::updatedAt),
        records::fieldWhenPresent("user", &DueCollection::user),
        records::fieldWhenPresent("party", &DueCollection::party),
        records::field("branch", &DueCollection::branch) });
// The invoice list is not here, since its key is known only once "type" has been read.
constexpr auto kDueInvoicesFields = std::tuple { records::field("id", &DueCollectionInvoice::id),
    records::field("due", &DueCollectionInvoice::due), records::field("name", &DueCollectionInvoice::name),
    records::field("type", &DueCollectionInvoice::type) };
// The writer puts the list under "sales_dues" whatever the type, while there is one.
constexpr auto kDueInvoicesWritten = std::tuple_cat(kDueInvoicesFields,
    std::tuple { records::fieldWhenPresent("sales_dues", &DueCollectionInvoice::salesDues) });
} // namespace

PaymentType PaymentType::fromJson(JsonView json)
{
    strict::requireObject(json, kPaymentType);
    const std::optional<qint64> id = strict::integer(json, "id", kPaymentType);
    // An empty optional means there was no value to take; as the id is required, that is reported
    // as a wrong kind too.
    if (!id)
        strict::throwWrongKind("id", "an integer", json["id"], kPaymentType);
    const std::optional<QString> name = strict::text(json, "name", kPaymentType);
    if (!name)
        strict::throwWrongKind("name", "a text", json["name"], kPaymentType);
    return PaymentType { *id, *name };
}

Json PaymentType::toJson() const
{
    Json json = Json::object();
    json["id"] = id;
    json["name"] = fromQString(name);
    return json;
}

DueCollection DueCollection::fromJson(JsonView json)
{
    return records::readRecord<DueCollection>(json, kCollection, kCollectionRead);
}

Json DueCollection::toJson() const
{
    return records::writeRecord(*this, kCollectionWritten);
}

DueCollectionInvoice DueCollectionInvoice::fromJson(JsonView json)
{
    DueCollectionInvoice invoices
        = records::readRecord<DueCollectionInvoice>(json, kDueInvoices, kDueInvoicesFields);
    // The match is exact and case-sensitive: "Supplier" reads "purchases_dues", while "supplier",
    // any other text or no type reads "sales_dues". The type must therefore be read before the
    // list.
    const bool supplier = invoices.type == QStringLiteral("Supplier");
    invoices.salesDues
        = records::list<SalesDuesInvoice>(json, supplier ? "purchases_dues" : "sales_dues", kDueInvoices);
    return invoices;
}

// A supplier's list leaves under "sales_dues" with its type unchanged, so fromJson would look for
// it under "purchases_dues" and not find it.
Json DueCollectionInvoice::toJson() const
{
    return records::writeRecord(*this, kDueInvoicesWritten);
}

} // namespace orvella::dues
