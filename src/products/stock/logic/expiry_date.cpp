#include "products/stock/logic/expiry_date.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace orvella::products {

namespace {

constexpr qint64 kMsPerDay = 86'400'000;

const QRegularExpression& batchDatePattern()
{
    // date, then an optional time of day, then an optional zone (only after a time).
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(\d{4})-?(\d{2})-?(\d{2}))"
                       R"((?:[T ](\d{2})(?::?(\d{2})(?::?(\d{2})(?:[.,](\d+))?)?)?)"
                       R"(( ?[zZ]| ?([-+])(\d{2})(?::?(\d{2}))?)?)?\s*$)"));
    return pattern;
}

int number(const QRegularExpressionMatch& match, int group)
{
    return match.capturedView(group).isEmpty() ? 0 : match.capturedView(group).toInt();
}

} // namespace

std::optional<QDateTime> readBatchDate(const QString& text)
{
    const QRegularExpressionMatch match = batchDatePattern().match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(number(match, 1), number(match, 2), number(match, 3));
    if (!date.isValid())
        return std::nullopt;
    // Fractions of a second: milliseconds count, finer digits are dropped.
    const QString fraction = (match.captured(7) + QStringLiteral("000")).left(3);
    const QTime time(number(match, 4), number(match, 5), number(match, 6), fraction.toInt());
    if (!time.isValid())
        return std::nullopt;
    if (match.capturedView(8).isEmpty())
        return QDateTime(date, time);
    int offset = 0;
    if (!match.capturedView(9).isEmpty()) {
        const int hours = number(match, 10);
        const int minutes = number(match, 11);
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        offset = (hours * 60 + minutes) * 60 * (match.capturedView(9) == QLatin1String("-") ? -1 : 1);
    }
    return QDateTime(date, time, QTimeZone(offset));
}

qint64 daysToExpiry(const QDateTime& expiry, const QDateTime& now)
{
    // Integer division in C++ cuts toward zero, as the windows expect.
    return now.msecsTo(expiry) / kMsPerDay;
}

} // namespace orvella::products
