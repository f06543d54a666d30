/*
 * Derives the next invoice number either from one invoice or from the whole sales list. Both ways
 * split a number into prefix and trailing digits with trailingNumber, add one and pad the result
 * back to the old width.
 */
#include "pos/logic/next_invoice_number.h"


#include <limits>

namespace orvella::pos {

namespace {

// For "2024/15" the prefix is "2024/", the value 15 and the width 2. The width is kept apart
// because leading zeros are lost in the value.
struct Trailing
{
    QString prefix;
    qint64 value = 0; // 0 when the digits do not fit
    int width = 0;
};

// "^(.*?)(\d+)$" with ASCII digits: the shortest prefix and the trailing run of digits.
std::optional<Trailing> trailingNumber(const QString& text)
{
    qsizetype start = text.size();
    while (start > 0 && text.at(start - 1) >= u'0' && text.at(start - 1) <= u'9')
        --start;
    if (start == text.size())
        return std::nullopt;
    Trailing out;
    out.prefix = text.left(start);
    const QString digits = text.mid(start);
    out.width = int(digits.size());
    bool fits = false;
    const qint64 value = digits.toLongLong(&fits);
    // The next number must fit as well.
    out.value = fits && value < std::numeric_limits<qint64>::max() ? value : 0;
    return out;
}

QString padded(qint64 value, int width)
{
    // Padding only lengthens: 100 at width 4 becomes "0100", while 1000 at width 3 stays whole.
    return QString::number(value).rightJustified(width, u'0');
}

} // namespace

std::optional<QString> nextInvoiceAfter(const QString& invoice)
{
    const std::optional<Trailing> trailing = trailingNumber(invoice);
    if (!trailing)
        return std::nullopt;
    return u'#' + trailing->prefix + padded(trailing->value + 1, trailing->width);
}

std::optional<QString> nextInvoiceFromSales(const QList<sales::SalesTransactionModel>& sales)
{
    if (sales.isEmpty())
        return std::nullopt;
    qint64 best = 0;
    int width = 0;
    QString prefix;
    for (const sales::SalesTransactionModel& sale : sales) {
        const QString invoice = sale.invoiceNumber.value_or(QString());
        if (const std::optional<Trailing> trailing = trailingNumber(invoice)) {
            // Strictly greater, so the first of equal numbers keeps its prefix and width.
            if (trailing->value > best) {
                best = trailing->value;
                width = trailing->width;
                prefix = trailing->prefix;
            }
        } else {
            const qint64 id = sale.id ? sale.id->toInteger() : 0;
            if (id > best)
                best = id;
        }
    }
    // Nothing countable was found, so the first sale's number, or else its id, is shown without
    // adding one.
    if (best < 1) {
        const sales::SalesTransactionModel& first = sales.first();
        if (first.invoiceNumber)
            return u'#' + *first.invoiceNumber;
        return u'#' + (first.id ? first.id->toString() : QStringLiteral("1"));
    }
    // Only a sale's id can reach this limit, as trailingNumber rules it out; restarting from 0
    // avoids overflow in best + 1.
    if (best == std::numeric_limits<qint64>::max())
        best = 0;
    // A width of 0 means that no invoice number supplied a value, so the plain number is used
    // without prefix or padding.
    const QString next = width < 1 ? QString::number(best + 1) : prefix + padded(best + 1, width);
    return u'#' + next;
}

} // namespace orvella::pos
