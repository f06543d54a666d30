#pragma once

#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/json/list_answer.h"
#include "core/records/payments_transaction.h"
#include "core/records/sales_details.h"
#include "core/records/sales_parts.h"
#include "core/records/sales_return.h"
#include "core/records/sales_vat.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvella::sales {

// A sale as the server keeps it, with its lines, returns and payments. Every screen that shows
// a sale reads this record; it is built once from the server's JSON and then only read.
//
// Members are taken in their stated kinds only (numbers as JSON numbers, texts as strings); a
// member of another kind fails the whole record with JsonError (WrongKind). The amounts marked
// below also accept numeric text.
struct SalesTransactionModel {
    std::optional<JsonNumber> id;
    std::optional<JsonNumber> discountAmount; // the cart discount in money
    JsonNumber discountPercent; // number or numeric text, 0 when none
    JsonNumber shippingCharge; // number or numeric text, 0 when none
    std::optional<JsonNumber> dueAmount;
    std::optional<bool> isPaid;
    std::optional<JsonNumber> vatAmount;
    std::optional<JsonNumber> paidAmount;
    std::optional<JsonNumber> changeAmount;
    std::optional<JsonNumber> totalAmount; // payable, after rounding
    JsonNumber roundingAmount; // number or numeric text, 0 when none
    JsonNumber actualTotalAmount; // number or numeric text, 0 when none; before rounding
    // The text form of "rounding_option": a sale without one holds the text "null", which
    // rounds nothing.
    QString roundingOption = QStringLiteral("null");
    std::optional<PaymentType> paymentType;
    std::optional<Branch> branch;
    std::optional<QString> discountType; // "flat" or "percent"
    std::optional<QString> invoiceNumber;
    std::optional<QString> saleDate; // as the server writes it
    std::optional<QString> createdAt;
    std::optional<User> user;
    SalesParty party = SalesParty::guest(); // never empty
    std::optional<Meta> meta;
    std::optional<SalesVat> vat;
    std::optional<QList<SalesDetails>> salesDetails; // "details"; absent: no list at all
    std::optional<QList<SalesReturn>> salesReturns; // "sale_returns"
    std::optional<QList<PaymentsTransaction>> transactions;
    std::optional<QString> image; // relative path of an attached picture

    // Reads one sale. "business_id", "user_id", "vat_percent", "vat_id", "lossProfit"
    // (numbers) and "updated_at" (text) are checked and not kept.
    static SalesTransactionModel fromJson(JsonView json);

    friend bool operator==(const SalesTransactionModel&, const SalesTransactionModel&) = default;
};

// The sales of a list answer, with how many of them could not be read.
using SalesList = RecordList<SalesTransactionModel>;

// The sales under "data" of a list answer, in the server's order. A sale that does not read (a
// member of the wrong kind, an element that is no object) is left out and counted, so the others
// still show. Throws JsonError when the answer is not an object with a list there.
SalesList salesListFromJson(JsonView answer);

} // namespace orvella::sales
