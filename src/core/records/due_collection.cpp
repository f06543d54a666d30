#include "core/records/due_collection.h"

#include "core/json/record_fields.h"

namespace orvella::dues {

namespace {
constexpr std::string_view kPaymentType = "PaymentType";
constexpr std::string_view kCollection = "DueCollection";
constexpr std::string_view kDueInvoices = "DueCollectionInvoice";

constexpr auto kCollectionAmounts = std::tuple { records::field("id", &DueCollection::id),
    records::field("business_id", &DueCollection::businessId),
    records::field("party_id", &DueCollection::partyId), records::field("user_id", &DueCollection::userId),
    records::field("sale_id", &DueCollection::saleId),
    records::field("purchase_id", &DueCollection::purchaseId),
    records::field("totalDue", &DueCollection::totalDue),
    records::field("dueAmountAfterPay", &DueCollection::dueAmountAfterPay),
    records::field("payDueAmount", &DueCollection::payDueAmount) };
constexpr auto kCollectionDates = std::tuple { records::field("paymentDate", &DueCollection::paymentDate),
    records::field("invoiceNumber", &DueCollection::invoiceNumber),
    records::field("created_at", &DueCollection::createdAt),
    records::field("updated_at", &DueCollection::updatedAt) };
// The writer leaves the invoice number out.
constexpr auto kCollectionWrittenDates
    = std::tuple { records::field("paymentDate", &DueCollection::paymentDate),
          records::field("created_at", &DueCollection::createdAt),
          records::field("updated_at", &DueCollection::updatedAt) };
constexpr auto kDueInvoicesFields = std::tuple { records::field("id", &DueCollectionInvoice::id),
    records::field("due", &DueCollectionInvoice::due), records::field("name", &DueCollectionInvoice::name),
    records::field("type", &DueCollectionInvoice::type) };
} // namespace

PaymentType PaymentType::fromJson(JsonView json)
{
    strict::requireObject(json, kPaymentType);
    const std::optional<qint64> id = strict::integer(json, "id", kPaymentType);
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
    DueCollection due = records::readRecord<DueCollection>(json, kCollection, kCollectionAmounts);
    records::readFields(json, kCollection, due, kCollectionDates);
    due.user = records::nested<sales::User>(json, "user", kCollection);
    due.party = records::nested<parties::Party>(json, "party", kCollection);
    due.paymentType = records::nested<PaymentType>(json, "payment_type", kCollection);
    due.branch = records::nested<Branch>(json, "branch", kCollection);
    due.transactions = records::list<sales::PaymentsTransaction>(json, "transactions", kCollection);
    return due;
}

Json DueCollection::toJson() const
{
    Json json = records::writeRecord(*this, kCollectionAmounts);
    json["paymentType"] = paymentType ? paymentType->toJson() : Json(nullptr);
    records::writeFields(json, *this, kCollectionWrittenDates);
    if (user)
        json["user"] = user->toJson();
    if (party)
        json["party"] = party->toJson();
    json["branch"] = branch ? branch->toJson() : Json(nullptr);
    return json;
}

DueCollectionInvoice DueCollectionInvoice::fromJson(JsonView json)
{
    DueCollectionInvoice invoices
        = records::readRecord<DueCollectionInvoice>(json, kDueInvoices, kDueInvoicesFields);
    const bool supplier = invoices.type == QStringLiteral("Supplier");
    invoices.salesDues
        = records::list<SalesDuesInvoice>(json, supplier ? "purchases_dues" : "sales_dues", kDueInvoices);
    return invoices;
}

Json DueCollectionInvoice::toJson() const
{
    Json json = records::writeRecord(*this, kDueInvoicesFields);
    if (salesDues)
        json["sales_dues"] = records::writeList(*salesDues);
    return json;
}

} // namespace orvella::dues
