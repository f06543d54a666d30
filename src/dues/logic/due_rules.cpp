/*
 * Works out the figures, texts, colours and layout choices of the due and party screens from
 * records that are already loaded. Amounts pass through small helpers that count a missing number
 * as zero, so the rules above them need no checks of their own. Sales and purchases share one
 * party filter and one card builder, each supplying only its own fields. The filters return
 * pointers into the caller's list, which must stay alive and unchanged while they are in use.
 */
#include "dues/logic/due_rules.h"

#include "core/documents/format/server_date.h"
#include "parties/logic/party_type.h"

#include <QLocale>

#include <cmath>

namespace orvella::dues {

namespace {

double valueOf(const std::optional<JsonNumber>& number)
{
    return number ? number->toDouble() : 0.0;
}

bool sameId(const std::optional<JsonNumber>& a, const std::optional<JsonNumber>& b)
{
    // Compared by value, so 7 and 7.0 are the same id. Two missing ids do not match, or records
    // without a party would be grouped together.
    return a && b && a->toDouble() == b->toDouble();
}

// The records of list that belong to party (partyIdOf gives a record's party id, none without a
// party), in the list's order; none for a party without an id.
template <class Record, class PartyIdOf>
QList<const Record*> recordsOfParty(
    const QList<Record>& list, const parties::Party& party, PartyIdOf partyIdOf)
{
    QList<const Record*> mine;
    // Without an id no record could match, so the list is not walked.
    if (!party.id)
        return mine;
    for (const Record& record : list) {
        if (sameId(partyIdOf(record), party.id))
            mine.append(&record);
    }
    return mine;
}

QString amount(const QString& currency, const std::optional<JsonNumber>& value)
{
    return currency + formatPointNumber(valueOf(value));
}

TransactionCardTexts cardTexts(const std::optional<QString>& invoice, const std::optional<QString>& date,
    const std::optional<JsonNumber>& total, const std::optional<JsonNumber>& due, qsizetype lines,
    const QString& currency)
{
    TransactionCardTexts out;
    out.invoice = u'#' + invoice.value_or(QString());
    out.date = transactionDateText(date);
    // An overpaid record, with a negative due, counts as paid too. With total 500 and due 120 the
    // right side shows the due; with due 0 it repeats the total.
    out.paid = valueOf(due) <= 0;
    out.lineCount = QString::number(lines);
    out.total = amount(currency, total);
    out.right = out.paid ? out.total : amount(currency, due);
    return out;
}

} // namespace

QList<const parties::Party*> partiesWithDue(const QList<parties::Party>& parties)
{
    QList<const parties::Party*> owing;
    for (const parties::Party& party : parties) {
        // Parties with no due, a zero due or a negative one are left out.
        if (valueOf(party.due) > 0)
            owing.append(&party);
    }
    return owing;
}

QString dueListTypeLabel(const PartyTypeLabels& labels, const std::optional<QString>& type)
{
    // A type without a label is shown as it stands, and a missing type gives an empty text.
    return parties::partyTypeLabel(labels, type).value_or(type.value_or(QString()));
}

std::optional<QColor> dueListTypeColor(const std::optional<QString>& type)
{
    // The match is exact and case-sensitive: "retailer" gets no colour.
    if (!type)
        return std::nullopt;
    if (*type == QLatin1String("Retailer"))
        return QColor(0xFF56DA87);
    if (*type == QLatin1String("Wholesaler"))
        return QColor(0xFF25A9E0);
    if (*type == QLatin1String("Dealer"))
        return QColor(0xFFFF5F00);
    if (*type == QLatin1String("Supplier"))
        return QColor(0xFFA569BD);
    return std::nullopt;
}

QString dueListAmount(const QString& currency, const parties::Party& party)
{
    // The number is written as it stands, not cut to two decimals as in summaryAmount, and a space
    // follows the currency, unlike in totalDueFigure.
    return currency + u' ' + (party.due ? party.due->toString() : QStringLiteral("0"));
}

double invoiceDues(const DueCollectionInvoice& invoices)
{
    double sum = 0;
    if (invoices.salesDues) {
        for (const SalesDuesInvoice& invoice : *invoices.salesDues)
            sum += valueOf(invoice.dueAmount);
    }
    return sum;
}

double generalDue(const DueCollectionInvoice& invoices)
{
    // What the party owes outside its sales invoices: a due of 500 with invoices owing 200 and 120
    // leaves 180. The result is negative when the invoices add up to more than the due.
    return valueOf(invoices.due) - invoiceDues(invoices);
}

double calculateDueAmount(double total, double paid)
{
    return total - paid;
}

double paidAmountOf(const QString& text)
{
    if (text.isEmpty())
        return 0;
    // Text that is not a number counts as nothing paid, just like an empty field.
    const std::optional<JsonNumber> number = JsonNumber::parse(text);
    if (!number)
        return 0;
    const double value = number->toDouble();
    // A value too large for a double would be infinite and spoil every later subtraction, so it
    // counts as 0.
    return std::isfinite(value) ? value : 0;
}

bool paysMoreThanDue(double paid, double total)
{
    // Half a thousandth of a cent is far below what can be typed and far above the error of
    // a few subtractions of amounts with two decimals.
    return paid - total > 0.000005;
}

QString paymentDateText(const QDateTime& moment)
{
    // The C locale keeps the digits the same whatever language the user runs, since this text goes
    // to the server.
    return QLocale::c().toString(moment, QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QString summaryAmount(const QString& currency, double value)
{
    return currency + u' ' + toFixed2(value);
}

QString totalDueFigure(const QString& currency, const parties::Party& party)
{
    return totalDueFigure(currency, party.due);
}

QString totalDueFigure(const QString& currency, const std::optional<JsonNumber>& due)
{
    return currency + (due ? due->toString() : QStringLiteral("0"));
}

bool isSupplierPage(const parties::Party& party)
{
    return party.type && *party.type == QLatin1String("Supplier");
}

QString partyInitials(const std::optional<QString>& name)
{
    if (!name || name->isEmpty())
        return {};
    if (name->size() < 2)
        return name->toUpper();
    // These are the first two characters, not one per word: "North Shop" gives "NO".
    return name->left(2).toUpper();
}

QString partyAddressText(const std::optional<parties::PartyAddress>& address)
{
    if (!address)
        return QStringLiteral("N/A");
    QStringList parts;
    // The order of this list is the order shown. Blank parts are skipped, so a city and a country
    // alone are joined by a single comma, and an address with only blank parts reads "N/A" like a
    // missing one.
    for (const std::optional<QString>* part :
        { &address->address, &address->city, &address->state, &address->zipCode, &address->country }) {
        if (*part && !(*part)->isEmpty())
            parts.append(**part);
    }
    return parts.isEmpty() ? QStringLiteral("N/A") : parts.join(QStringLiteral(", "));
}

QString balanceText(const QString& currency, const std::optional<JsonNumber>& value)
{
    return amount(currency, value);
}

int pageSideMargin(int windowWidth)
{
    // The switch is at 600 itself: 599 gives 16 and 600 gives 50.
    return windowWidth < 600 ? 16 : 50;
}

bool cardsSideBySide(int contentWidth)
{
    return contentWidth >= 900;
}

bool balancesBeside(int innerWidth)
{
    return innerWidth >= 480;
}

int transactionColumns(int width)
{
    // The limits are exclusive and tested from the widest down: 1100 gives 3 columns, 1101 gives
    // 4, and 520 still gives 1.
    if (width > 1100)
        return 4;
    if (width > 800)
        return 3;
    if (width > 520)
        return 2;
    return 1;
}

QList<const sales::SalesTransactionModel*> salesOfParty(
    const QList<sales::SalesTransactionModel>& sales, const parties::Party& party)
{
    return recordsOfParty(
        sales, party, [](const sales::SalesTransactionModel& sale) { return sale.party.id; });
}

QList<const purchases::PurchaseTransaction*> purchasesOfParty(
    const QList<purchases::PurchaseTransaction>& purchases, const parties::Party& party)
{
    return recordsOfParty(purchases, party, [](const purchases::PurchaseTransaction& purchase) {
        // A purchase may lack its party altogether; it then yields no id and matches nobody.
        return purchase.party ? purchase.party->id : std::nullopt;
    });
}

TransactionCardTexts saleCardTexts(const sales::SalesTransactionModel& sale, const QString& currency)
{
    TransactionCardTexts out = cardTexts(sale.invoiceNumber, sale.saleDate, sale.totalAmount, sale.dueAmount,
        sale.salesDetails ? sale.salesDetails->size() : 0, currency);
    // cardTexts does not set this mark, so it is added for sales only; an empty list of returns
    // does not count.
    out.returned = sale.salesReturns && !sale.salesReturns->isEmpty();
    return out;
}

TransactionCardTexts purchaseCardTexts(const purchases::PurchaseTransaction& purchase, const QString& currency)
{
    return cardTexts(purchase.invoiceNumber, purchase.purchaseDate, purchase.totalAmount, purchase.dueAmount,
        purchase.details ? purchase.details->size() : 0, currency);
}

QString transactionDateText(const std::optional<QString>& date)
{
    if (!date || date->isEmpty())
        return {};
    if (const std::optional<QDateTime> when = parseServerDate(*date))
        return messageLocale().toString(when->date(), QStringLiteral("dd MMM, yyyy"));
    // A date that does not parse is shown by its first ten characters, the length of a yyyy-MM-dd
    // day, so the card is not left blank.
    return date->left(10);
}

} // namespace orvella::dues
