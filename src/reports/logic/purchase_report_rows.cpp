/*
 * Prepares what the report screens search, add up and show, so that they need not dig through the
 * records themselves. An index copies the searched texts and the amounts of each record once; a
 * search then yields positions, and the sums are taken over those positions. Key i belongs to
 * record i, so an index must be made anew when its list changes. The other functions work on a
 * single record and keep no state.
 */
#include "reports/logic/purchase_report_rows.h"

#include "core/documents/format/server_date.h"
#include "core/json/number_math.h"
#include "core/records/return_lines.h"
#include "core/report/report_list.h"
#include "reports/logic/sale_report_rows.h"

#include <QLocale>

namespace orvella::reports {

namespace {

// The one rule for both kinds of return: every line of every return, in order.
template <typename Return>
JsonNumber sumReturns(const std::optional<QList<Return>>& returns)
{
    JsonNumber sum;
    records::forEachReturnLine(returns, [&](const auto& line) {
        if (line.returnAmount)
            sum = sum + *line.returnAmount;
    });
    return sum;
}

// An absent text becomes an empty one, which no non-empty search can match.
QString lowered(const std::optional<QString>& text)
{
    return text ? text->toLower() : QString();
}

} // namespace

JsonNumber returnedAmount(const sales::SalesTransactionModel& sale)
{
    return sumReturns(sale.salesReturns);
}

JsonNumber returnedAmount(const purchases::PurchaseTransaction& purchase)
{
    return sumReturns(purchase.purchaseReturns);
}

// Serves both record types, with the overloads of returnedAmount picking the right list of
// returns. Being defined here, it can only be instantiated in this file, where both constructors
// use it.
template<typename Record>
std::vector<UserInvoiceIndex::Key> UserInvoiceIndex::keysOf(const QList<Record>& records, bool withReturns)
{
    std::vector<Key> keys;
    keys.reserve(std::size_t(records.size()));
    for (const Record& r : records) {
        // Filled by position, so the order must be that of Key's fields; swapped amounts would
        // still compile. Without withReturns the returns are not walked and returned stays 0.
        keys.push_back({r.user ? lowered(r.user->name) : QString(), lowered(r.invoiceNumber), amountOf(r.totalAmount),
                        amountOf(r.dueAmount), withReturns ? returnedAmount(r).toDouble() : 0.0});
    }
    return keys;
}

UserInvoiceIndex::UserInvoiceIndex(const QList<purchases::PurchaseTransaction>& purchases, bool withReturns)
    : m_keys(keysOf(purchases, withReturns))
{
}

UserInvoiceIndex::UserInvoiceIndex(const QList<sales::SalesTransactionModel>& sales, bool withReturns)
    : m_keys(keysOf(sales, withReturns))
{
}

std::vector<int> UserInvoiceIndex::matching(const QString& search) const
{
    // The keys are lower-cased and contains minds case, so a search text with a capital letter
    // would find nothing.
    return matchingRows(m_keys, search,
                        [&](const Key& key) { return key.user.contains(search) || key.invoice.contains(search); });
}

UserInvoiceIndex::Sums UserInvoiceIndex::sums(const std::vector<int>& indexes) const
{
    Sums sums;
    for (int i : indexes) {
        // Not range-checked: the positions must come from this index. One given twice is added
        // twice.
        const Key& key = m_keys[std::size_t(i)];
        sums.total += key.total;
        sums.due += key.due;
        sums.returned += key.returned;
    }
    return sums;
}

PurchaseCardFigures purchaseCardFigures(const purchases::PurchaseTransaction& purchase)
{
    PurchaseCardFigures figures;
    figures.total = amountOf(purchase.totalAmount);
    figures.due = amountOf(purchase.dueAmount);
    // An overpaid purchase is settled too: total 500 with due -20 shows 520 paid, while due 120
    // shows 380 and is open.
    figures.settled = figures.due <= 0;
    figures.shownPaid = figures.total - figures.due;
    return figures;
}

ItemPurchaseRow itemPurchaseRow(const purchases::PurchaseTransaction& purchase)
{
    // Starts with the fallbacks and replaces each on its own, so a line without a product name
    // still shows its quantity. The check for an empty list must come before first().
    ItemPurchaseRow row{QStringLiteral("n/a"), QStringLiteral("0")};
    if (!purchase.details || purchase.details->isEmpty())
        return row;
    const purchases::PurchaseDetails& first = purchase.details->first();
    if (first.product && first.product->productName)
        row.product = *first.product->productName;
    if (first.quantities)
        row.quantity = first.quantities->toString();
    return row;
}

QString screenDate(const std::optional<QString>& serverDate, const QString& pattern)
{
    const std::optional<QDateTime> date = parseServerDate(serverDate);
    // The C locale gives English month names whatever the language of the system.
    return date ? QLocale::c().toString(date->date(), pattern) : QString();
}

} // namespace orvella::reports
