#pragma once

#include "core/json/json_number.h"
#include "core/json/json_view.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace orvella::ledger {

// One row of a party's ledger as the server lists it. Every figure is the server's: the client
// computes no balance. An amount sent as text keeps its written form (a whole number stays an
// integer); an amount sent as a JSON number is always a real, so the PDF prints it with a
// fraction ("1500.0").
struct PartyLedgerModel
{
    std::optional<qint64> id; // the sale, purchase or due collection of the row
    std::optional<QString> platform; // "Sales", "Purchase", "Payment", "opening_balance", ...
    std::optional<JsonNumber> creditAmount;
    std::optional<JsonNumber> debitAmount;
    std::optional<QString> date; // any JSON value as its text
    std::optional<JsonNumber> balance; // the running balance after this row
    std::optional<QString> invoiceNo;

    // Strict on "id" (an integer or null), "platform" and "invoice_no" (text or null): another
    // kind throws JsonError. Amounts and the date never fail: what cannot be read is absent.
    static PartyLedgerModel fromJson(JsonView json);
};

// One page of a ledger.
struct PartyLedgerResponse
{
    QList<PartyLedgerModel> data;
    int lastPage = 1;
    int currentPage = 1;

    // The body of one page: an object whose "data" is a list of rows; "last_page" an integer
    // (absent or null: 1), "current_page" an integer (absent or null: askedPage). Any other
    // shape throws JsonError.
    static PartyLedgerResponse fromBody(const QByteArray& body, int askedPage);
};

// A ledger amount read from a JSON value: text parsed in its written form, a JSON number held
// as a real, anything else absent.
std::optional<JsonNumber> ledgerAmount(JsonView value);

} // namespace orvella::ledger
