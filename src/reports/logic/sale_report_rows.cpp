/*
 * Works out the figures and texts that the sales report and item sale report show. A
 * SaleSearchIndex is built once from a list of sales; matching then gives positions in it, and
 * sums adds up the amounts at those positions. The remaining functions are independent of the
 * index and derive the status, colour and card texts of a single sale. Missing amounts count as 0
 * throughout, while missing texts get a fallback that depends on the place.
 */
#include "reports/logic/sale_report_rows.h"

#include "core/documents/format/number_format.h"
#include "core/documents/format/server_date.h"
#include "core/report/report_list.h"

#include <QLocale>

#include <charconv>

namespace orvella::reports {

namespace {

QString lower(const std::optional<QString>& text)
{
    return text ? text->toLower() : QString();
}

// Stricter than testing the optional alone: a text that was sent but is empty counts as missing
// too.
bool filled(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

// Lines without a quantity add 0, so quantities of 2, none and 1.5 give 3.5. A sale without a list
// of lines gives 0.
double lineQuantities(const SalesTransactionModel& sale)
{
    double sum = 0;
    if (sale.salesDetails) {
        for (const sales::SalesDetails& line : *sale.salesDetails)
            sum += amountOf(line.quantities);
    }
    return sum;
}

} // namespace

double amountOf(const std::optional<JsonNumber>& value)
{
    return value ? value->toDouble() : 0.0;
}

// Makes one row per sale in the order given and skips none, so a position in m_rows is also the
// position in the caller's list.
SaleSearchIndex::SaleSearchIndex(const QList<SalesTransactionModel>& sales, SaleSearch mode)
{
    m_rows.reserve(std::size_t(sales.size()));
    for (const SalesTransactionModel& sale : sales) {
        Row row;
        const std::optional<QString> seller = sale.user ? sale.user->name : std::nullopt;
        // The customer's name steps in only when the seller's is absent. An empty seller name is
        // kept as it is.
        if (mode == SaleSearch::SellerInvoiceOrProducts && !seller)
            row.first = lower(sale.party.name);
        else
            row.first = lower(seller);
        row.second = lower(sale.invoiceNumber);
        if (mode == SaleSearch::SellerInvoiceOrProducts && sale.salesDetails) {
            QStringList names;
            names.reserve(sale.salesDetails->size());
            // A line without a product still adds an empty entry. Joining the names lets a search
            // run across neighbours: "Pen" and "Ink" give "pen ink".
            for (const sales::SalesDetails& line : *sale.salesDetails)
                names.append(line.product ? lower(line.product->productName) : QString());
            row.third = names.join(u' ');
        }
        row.total = amountOf(sale.totalAmount);
        row.paid = amountOf(sale.paidAmount);
        row.due = amountOf(sale.dueAmount);
        row.quantity = lineQuantities(sale);
        m_rows.push_back(std::move(row));
    }
}

std::vector<int> SaleSearchIndex::matching(const QString& search) const
{
    return matchingRows(m_rows, search, [&](const Row& row) {
        return row.first.contains(search) || row.second.contains(search) || row.third.contains(search);
    });
}

SaleSearchIndex::Sums SaleSearchIndex::sums(const std::vector<int>& shown) const
{
    Sums sums;
    // The positions must come from this same index, as they are not checked against its size. A
    // position given twice is added and counted twice.
    for (int i : shown) {
        const Row& row = m_rows[std::size_t(i)];
        sums.total += row.total;
        sums.paid += row.paid;
        sums.due += row.due;
        sums.quantity += row.quantity;
    }
    sums.count = int(shown.size());
    return sums;
}

SaleStatus saleStatus(const SalesTransactionModel& sale)
{
    // What is due decides first. An absent or negative due gives Paid even if nothing was paid;
    // due 40 with paid 60 gives Partial, and due 100 with paid 0 gives Unpaid.
    const double due = amountOf(sale.dueAmount);
    if (due <= 0)
        return SaleStatus::Paid;
    return amountOf(sale.paidAmount) > 0 ? SaleStatus::Partial : SaleStatus::Unpaid;
}

QColor saleStatusColor(SaleStatus status)
{
    switch (status) {
    case SaleStatus::Paid:
        return {16, 185, 129};
    case SaleStatus::Partial:
        return {245, 158, 11};
    // Unpaid leaves the switch for the return below it, which also gives the function a result for
    // a value outside the enum.
    case SaleStatus::Unpaid:
        break;
    }
    return {244, 63, 94};
}

QString saleCardCustomer(const SalesTransactionModel& sale, const QString& guest)
{
    if (filled(sale.party.name))
        return *sale.party.name;
    if (sale.user && filled(sale.user->name))
        return *sale.user->name;
    return guest;
}

QString itemSaleCardPerson(const SalesTransactionModel& sale)
{
    return saleCardCustomer(sale, QStringLiteral("Walk-in Customer"));
}

QString saleCardDate(const std::optional<QString>& saleDate, const QString& pattern, QDate today)
{
    if (!saleDate)
        return {};
    const std::optional<QDateTime> parsed = parseServerDate(*saleDate);
    // A text that does not parse shows today, which the caller passes in, so the result does not
    // depend on a clock read here.
    return messageLocale().toString(parsed ? parsed->date() : today, pattern);
}

ItemSaleCard itemSaleCard(const SalesTransactionModel& sale, const QString& currency, QDate today)
{
    ItemSaleCard card;
    card.invoice = QStringLiteral("#") + (sale.invoiceNumber ? *sale.invoiceNumber : QStringLiteral("---"));
    // Tested before the call because saleCardDate answers an absent date with an empty text, where
    // this card wants "N/A".
    card.date = filled(sale.saleDate) ? saleCardDate(sale.saleDate, QStringLiteral("dd MMM yyyy"), today)
                                      : QStringLiteral("N/A");
    const QList<sales::SalesDetails> lines = sale.salesDetails.value_or(QList<sales::SalesDetails>{});
    // Points into the local list, so lines must stay alive and unchanged until the card is filled.
    // It is null for a sale without lines, hence the test before each use.
    const sales::SalesDetails* first = lines.isEmpty() ? nullptr : &lines.first();
    card.product = first && first->product && first->product->productName ? *first->product->productName
                                                                           : QStringLiteral("Product");
    // Counts the lines beyond the one named on the card: three lines give "+2", a single line
    // gives nothing.
    card.more = lines.size() >= 2 ? QStringLiteral("+%1").arg(lines.size() - 1) : QString();
    card.person = itemSaleCardPerson(sale);
    card.quantity = QStringLiteral("Qty: ")
        + (first && first->quantities ? first->quantities->toString() : QStringLiteral("0"));
    card.total = QStringLiteral("Total: ") + currency + formatPointNumber(amountOf(sale.totalAmount));
    return card;
}

QString plainQuantity(double value)
{
    char buffer[64];
    // Writes the shortest digits that read back as the same double, whatever the locale. No
    // terminating zero is written, so the length has to come from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

} // namespace orvella::reports
