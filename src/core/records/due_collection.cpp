#include "core/records/due_collection.h"

#include "core/json/record_io.h"
#include "core/json/strict.h"

namespace orvella::dues {

namespace {
constexpr std::string_view kPaymentType = "PaymentType";
constexpr std::string_view kCollection = "DueCollection";
constexpr std::string_view kInvoice = "SalesDuesInvoice";
constexpr std::string_view kDueInvoices = "DueCollectionInvoice";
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
    strict::requireObject(json, kCollection);
    DueCollection due;
    due.id = strict::jsonNumber(json, "id", kCollection);
    due.businessId = strict::jsonNumber(json, "business_id", kCollection);
    due.partyId = strict::jsonNumber(json, "party_id", kCollection);
    due.userId = strict::jsonNumber(json, "user_id", kCollection);
    due.saleId = strict::jsonNumber(json, "sale_id", kCollection);
    due.purchaseId = strict::jsonNumber(json, "purchase_id", kCollection);
    due.totalDue = strict::jsonNumber(json, "totalDue", kCollection);
    due.dueAmountAfterPay = strict::jsonNumber(json, "dueAmountAfterPay", kCollection);
    due.payDueAmount = strict::jsonNumber(json, "payDueAmount", kCollection);
    due.paymentDate = strict::text(json, "paymentDate", kCollection);
    due.invoiceNumber = strict::text(json, "invoiceNumber", kCollection);
    due.createdAt = strict::text(json, "created_at", kCollection);
    due.updatedAt = strict::text(json, "updated_at", kCollection);
    due.user = records::nested<sales::User>(json, "user", kCollection);
    due.party = records::nested<parties::Party>(json, "party", kCollection);
    due.paymentType = records::nested<PaymentType>(json, "payment_type", kCollection);
    due.branch = records::nested<Branch>(json, "branch", kCollection);
    due.transactions = records::list<sales::PaymentsTransaction>(json, "transactions", kCollection);
    return due;
}

Json DueCollection::toJson() const
{
    Json json = Json::object();
    json["id"] = records::write(id);
    json["business_id"] = records::write(businessId);
    json["party_id"] = records::write(partyId);
    json["user_id"] = records::write(userId);
    json["sale_id"] = records::write(saleId);
    json["purchase_id"] = records::write(purchaseId);
    json["totalDue"] = records::write(totalDue);
    json["dueAmountAfterPay"] = records::write(dueAmountAfterPay);
    json["payDueAmount"] = records::write(payDueAmount);
    json["paymentType"] = paymentType ? paymentType->toJson() : Json(nullptr);
    json["paymentDate"] = records::write(paymentDate);
    json["created_at"] = records::write(createdAt);
    json["updated_at"] = records::write(updatedAt);
    if (user)
        json["user"] = user->toJson();
    if (party)
        json["party"] = party->toJson();
    json["branch"] = branch ? branch->toJson() : Json(nullptr);
    return json;
}

SalesDuesInvoice SalesDuesInvoice::fromJson(JsonView json)
{
    strict::requireObject(json, kInvoice);
    SalesDuesInvoice invoice;
    invoice.id = strict::jsonNumber(json, "id", kInvoice);
    invoice.partyId = strict::jsonNumber(json, "party_id", kInvoice);
    invoice.dueAmount = strict::jsonNumber(json, "dueAmount", kInvoice);
    invoice.paidAmount = strict::jsonNumber(json, "paidAmount", kInvoice);
    invoice.totalAmount = strict::jsonNumber(json, "totalAmount", kInvoice);
    invoice.invoiceNumber = strict::text(json, "invoiceNumber", kInvoice);
    return invoice;
}

Json SalesDuesInvoice::toJson() const
{
    Json json = Json::object();
    json["id"] = records::write(id);
    json["party_id"] = records::write(partyId);
    json["dueAmount"] = records::write(dueAmount);
    json["paidAmount"] = records::write(paidAmount);
    json["totalAmount"] = records::write(totalAmount);
    json["invoiceNumber"] = records::write(invoiceNumber);
    return json;
}

DueCollectionInvoice DueCollectionInvoice::fromJson(JsonView json)
{
    strict::requireObject(json, kDueInvoices);
    DueCollectionInvoice invoices;
    invoices.id = strict::jsonNumber(json, "id", kDueInvoices);
    invoices.due = strict::jsonNumber(json, "due", kDueInvoices);
    invoices.name = strict::text(json, "name", kDueInvoices);
    invoices.type = strict::text(json, "type", kDueInvoices);
    const bool supplier = invoices.type == QStringLiteral("Supplier");
    invoices.salesDues
        = records::list<SalesDuesInvoice>(json, supplier ? "purchases_dues" : "sales_dues", kDueInvoices);
    return invoices;
}

Json DueCollectionInvoice::toJson() const
{
    Json json = Json::object();
    json["id"] = records::write(id);
    json["due"] = records::write(due);
    json["name"] = records::write(name);
    json["type"] = records::write(type);
    if (salesDues)
        json["sales_dues"] = records::writeList(*salesDues);
    return json;
}

} // namespace orvella::dues
