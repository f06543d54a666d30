#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/records/party.h"
#include "core/records/payments_transaction.h"
#include "core/records/record_refs.h"
#include "core/records/sales_parts.h"
#include "core/records/table_record.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// The records of collected dues. Every reader here is strict: numbers only as JSON numbers (a
// number sent as text fails), texts only as strings; a member of another kind throws JsonError
// and fails the whole record.
namespace orvella::dues {

// The payment type of a due collection: both members are required.
struct PaymentType {
    qint64 id = 0;
    QString name;

    // Throws JsonError unless "id" is an integer and "name" a text.
    static PaymentType fromJson(JsonView json);
    // {"id", "name"}.
    Json toJson() const;

    friend bool operator==(const PaymentType&, const PaymentType&) = default;
};

// The branch a due was collected in.
using Branch = records::BranchRecord;

// One collected due payment, against a party's general due or one of its invoices.
struct DueCollection {
    std::optional<JsonNumber> id;
    std::optional<JsonNumber> businessId;
    std::optional<JsonNumber> partyId;
    std::optional<JsonNumber> userId;
    std::optional<JsonNumber> saleId; // paid against a sale
    std::optional<JsonNumber> purchaseId; // paid against a purchase
    std::optional<JsonNumber> totalDue; // the due before this payment
    std::optional<JsonNumber> dueAmountAfterPay; // the due left after it
    std::optional<JsonNumber> payDueAmount; // the amount paid
    std::optional<QString> paymentDate; // as the server writes it
    std::optional<QString> invoiceNumber; // the invoice the payment was made against
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<sales::User> user; // who recorded it
    std::optional<parties::Party> party;
    std::optional<PaymentType> paymentType; // "payment_type"
    std::optional<Branch> branch;
    // The payments that made up the collection, in order; absent or null: no list at all.
    std::optional<QList<sales::PaymentsTransaction>> transactions;

    static DueCollection fromJson(JsonView json);
    // "id", "business_id", "party_id", "user_id", "sale_id", "purchase_id", "totalDue",
    // "dueAmountAfterPay", "payDueAmount", "paymentType" (camel case, {"id", "name"} or null),
    // "paymentDate", "created_at", "updated_at", then "user" and "party" when present, then
    // "branch" (its four members, or null). The invoice number and the payments are not
    // written.
    Json toJson() const;
};

// One sale (for a supplier, one purchase) that still carries a due.
struct SalesDuesInvoice : records::TableRecord<SalesDuesInvoice> {
    std::optional<JsonNumber> id;
    std::optional<JsonNumber> partyId;
    std::optional<JsonNumber> dueAmount; // still open on it
    std::optional<JsonNumber> paidAmount; // paid on it so far
    std::optional<JsonNumber> totalAmount;
    std::optional<QString> invoiceNumber;

    static constexpr std::string_view kRecord = "SalesDuesInvoice";
    static constexpr auto kFields = std::tuple { records::field("id", &SalesDuesInvoice::id),
        records::field("party_id", &SalesDuesInvoice::partyId),
        records::field("dueAmount", &SalesDuesInvoice::dueAmount),
        records::field("paidAmount", &SalesDuesInvoice::paidAmount),
        records::field("totalAmount", &SalesDuesInvoice::totalAmount),
        records::field("invoiceNumber", &SalesDuesInvoice::invoiceNumber) };

    friend bool operator==(const SalesDuesInvoice&, const SalesDuesInvoice&) = default;
};

// The open dues of one party: its sales with a due, or for a supplier (type exactly
// "Supplier") its purchases with a due.
struct DueCollectionInvoice {
    std::optional<JsonNumber> id; // the party's
    std::optional<JsonNumber> due; // the party's whole due
    std::optional<QString> name;
    std::optional<QString> type;
    // From "purchases_dues" for a supplier, else "sales_dues"; absent or null: no list.
    std::optional<QList<SalesDuesInvoice>> salesDues;

    static DueCollectionInvoice fromJson(JsonView json);
    // "id", "due", "name", "type", and "sales_dues" (whatever the type) when there is a list.
    Json toJson() const;

    friend bool operator==(const DueCollectionInvoice&, const DueCollectionInvoice&) = default;
};

} // namespace orvella::dues
