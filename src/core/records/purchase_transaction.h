#pragma once

#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/json/list_answer.h"
#include "core/records/payments_transaction.h"
#include "core/records/purchase_details.h"
#include "core/records/purchase_parts.h"
#include "core/records/purchase_return.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace orvella::purchases {

// A purchase from a supplier as the server keeps it, with its lines, returns and payments.
// Every screen, document and receipt that shows a purchase reads this record; it is built once
// from the server's JSON and then only read (the purchase cart builds the bodies that are sent).
//
// Strict throughout: numbers only as JSON numbers, texts only as strings, the paid flag only as
// true or false; a member of another kind fails the whole record with JsonError (WrongKind).
// A list that is absent or null stays empty (no list), apart from an empty list.
struct PurchaseTransaction {
    std::optional<JsonNumber> id;
    std::optional<JsonNumber> partyId;
    std::optional<JsonNumber> businessId;
    std::optional<JsonNumber> userId;
    std::optional<JsonNumber> discountAmount; // in money
    std::optional<JsonNumber> discountPercent;
    std::optional<JsonNumber> shippingCharge;
    std::optional<QString> discountType;
    std::optional<JsonNumber> dueAmount;
    std::optional<JsonNumber> changeAmount;
    std::optional<JsonNumber> vatAmount;
    std::optional<JsonNumber> vatPercent;
    std::optional<JsonNumber> vatId;
    std::optional<JsonNumber> paidAmount;
    std::optional<JsonNumber> totalAmount; // as the server holds it now, after returns
    std::optional<QString> invoiceNumber;
    std::optional<bool> isPaid;
    // Read from the text form of whatever the key holds: an integer, or text that spells one;
    // anything else (7.0, other text, null) gives none.
    std::optional<qint64> paymentTypeId;
    std::optional<PurchaseVat> vat;
    std::optional<QString> purchaseDate; // as the server writes it
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<PaymentType> paymentType;
    std::optional<Branch> branch;
    std::optional<User> user;
    std::optional<Party> party; // the supplier
    std::optional<QList<PurchaseDetails>> details;
    std::optional<QList<PurchaseReturn>> purchaseReturns; // "purchase_returns"
    std::optional<QList<sales::PaymentsTransaction>> transactions; // in the server's order

    static PurchaseTransaction fromJson(JsonView json);

    friend bool operator==(const PurchaseTransaction&, const PurchaseTransaction&) = default;
};

// The purchases of a list answer, with how many of them could not be read.
using PurchaseList = RecordList<PurchaseTransaction>;

// The purchase list answer: an object whose "data" is a list of purchases, each read by
// PurchaseTransaction::fromJson, in the server's order. A purchase that does not read is left out
// and counted, so the others still show; any other shape throws JsonError.
PurchaseList purchaseListFromJson(JsonView answer);

} // namespace orvella::purchases
