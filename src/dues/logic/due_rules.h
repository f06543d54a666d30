#pragma once

#include "core/documents/format/number_format.h"
#include "core/json/json_number.h"
#include "core/records/due_collection.h"
#include "core/records/party.h"
#include "core/records/purchase_transaction.h"
#include "core/records/sales_transaction_model.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// What the due list, the collection screen and the party page show and decide, without any
// widget.
namespace orvella::dues {

// --- The due list ---------------------------------------------------------------------------

// The parties that owe or are owed something (a due above 0; none counts as 0), in the list's
// order.
QList<const parties::Party*> partiesWithDue(const QList<parties::Party>& parties);

// The type label: "retailer", "wholesaler", "dealer" and "supplier" in any case give their
// labels; any other type is shown as stored, none as "".
QString dueListTypeLabel(const PartyTypeLabels& labels, const std::optional<QString>& type);
// The type colour, for the four types spelled exactly as stored ("Retailer" green, "Wholesaler"
// blue, "Dealer" orange, "Supplier" purple); none for any other spelling.
std::optional<QColor> dueListTypeColor(const std::optional<QString>& type);
// The due as the list shows it: the symbol, a blank and the due's own number text ("$ 150.5").
QString dueListAmount(const QString& currency, const parties::Party& party);

// --- The collection screen ------------------------------------------------------------------

// The dues still open on the party's invoices (each 0 without one).
double invoiceDues(const DueCollectionInvoice& invoices);
// The part of the party's due that is on no invoice: its "due" (0 without one) minus the
// invoices' dues.
double generalDue(const DueCollectionInvoice& invoices);
// What remains after paying paid of total, also for a negative paid; not rounded.
double calculateDueAmount(double total, double paid);
// The paid amount a text stands for: 0 when empty or not a number.
double paidAmountOf(const QString& text);
// Whether paid is more than total. Amounts are typed with at most two decimals, so the
// comparison leaves out the binary noise of a total made by subtraction (0.3 - 0.1 still
// takes a payment of 0.2).
bool paysMoreThanDue(double paid, double total);
// The payment date as sent: local time without a zone, to the millisecond
// ("2025-03-01T10:15:30.250").
QString paymentDateText(const QDateTime& moment);
// The money lines of the summary card: the symbol, a blank and two decimals ("$ 150.00").
QString summaryAmount(const QString& currency, double value);
// The "Total Due amount" figure: the symbol directly followed by the party's own due as its
// number text, "0" without one ("$1250.5").
QString totalDueFigure(const QString& currency, const parties::Party& party);
// The same figure for a due read again from the server ("due" of the invoice list answer).
QString totalDueFigure(const QString& currency, const std::optional<JsonNumber>& due);

// --- The party page -------------------------------------------------------------------------

// A supplier exactly when the type is "Supplier" (case-sensitive); anything else is a customer.
bool isSupplierPage(const parties::Party& party);
// The circle's initials: nothing without a name, the whole name upper-cased when shorter than
// two characters, else its first two characters upper-cased (a blank counts).
QString partyInitials(const std::optional<QString>& name);
// The address parts that hold text, joined by ", "; "N/A" when none or no address.
QString partyAddressText(const std::optional<parties::PartyAddress>& address);
// A balance: the symbol directly followed by formatPointNumber of the value (0 without one).
QString balanceText(const QString& currency, const std::optional<JsonNumber>& value);
// The page's side margins: 16 below a window width of 600, else 50.
int pageSideMargin(int windowWidth);
// Profile and address cards side by side from a content width of 900.
bool cardsSideBySide(int contentWidth);
// The balance boxes beside the identity block from an inner width of 480.
bool balancesBeside(int innerWidth);

// --- The party's transactions ---------------------------------------------------------------

// The columns of the transactions grid for the width inside its card: 4 above 1100, 3 above
// 800, 2 above 520, else 1.
int transactionColumns(int width);
inline constexpr int kTransactionCardHeight = 188;
inline constexpr int kTransactionCardGap = 10;

// The records whose party has the party's id (compared by value), in the list's order. A
// party without an id has none, and a record without a party belongs to no party.
QList<const sales::SalesTransactionModel*> salesOfParty(
    const QList<sales::SalesTransactionModel>& sales, const parties::Party& party);
QList<const purchases::PurchaseTransaction*> purchasesOfParty(
    const QList<purchases::PurchaseTransaction>& purchases, const parties::Party& party);

// What one transaction card shows.
struct TransactionCardTexts {
    QString invoice; // "#" and the invoice number
    QString date; // "dd MMM, yyyy", else the first ten characters, else nothing
    bool paid = true; // nothing due (a due of 0 or less, or none)
    bool returned = false; // a sale with returns; never a purchase
    QString lineCount; // the number of lines, 0 without any
    QString total; // the symbol and formatPointNumber of the total
    QString right; // paid: the total again; else the due
};
TransactionCardTexts saleCardTexts(const sales::SalesTransactionModel& sale, const QString& currency);
TransactionCardTexts purchaseCardTexts(const purchases::PurchaseTransaction& purchase, const QString& currency);
// The card's date text for a date field as the server wrote it.
QString transactionDateText(const std::optional<QString>& date);

} // namespace orvella::dues
