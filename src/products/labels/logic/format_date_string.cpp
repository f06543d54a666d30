/*
 * Reduces a server's date text to its calendar day. One expression splits the text into numbered
 * groups, QDate and QTime then reject values that do not exist, and only a text with a zone is
 * shifted to UTC, which can change the day.
 */
#include "products/labels/logic/format_date_string.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>
#include <QTimeZone>

namespace orvella::products::labels {

namespace {

QString notAvailable()
{
    return QStringLiteral("N/A");
}

} // namespace

QString formatDateString(const std::optional<QString>& value)
{
    if (!value)
        return notAvailable();
    // 1 year, 2 month, 3 day; 4 hour, 5 minute, 6 second, 7 fraction; 8 zone: 9 Z, 10 sign,
    // 11 offset hours, 12 offset minutes.
    static const QRegularExpression form(QStringLiteral(
        R"(^(\d{4})-?(\d\d)-?(\d\d))"
        R"((?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
        R"(( ?([zZ])| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    const QRegularExpressionMatch match = form.match(value->trimmed());
    if (!match.hasMatch())
        return notAvailable();
    // A group left out reads as 0, so "2024-03-05 14" is 14:00:00.
    auto number = [&match](int group) { return match.capturedView(group).isEmpty() ? 0 : match.capturedView(group).toInt(); };
    const QDate date(number(1), number(2), number(3));
    if (!date.isValid())
        return notAvailable();
    const bool hasTime = match.hasCaptured(4);
    const QTime time(number(4), number(5), number(6));
    if (hasTime && !time.isValid())
        return notAvailable();
    // The form takes a zone only after a time, so a date alone is never shifted.
    const bool hasZone = match.hasCaptured(9) || match.hasCaptured(10);
    if (!hasZone)
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    int offsetSeconds = 0;
    if (match.hasCaptured(10)) {
        const int hours = number(11);
        const int minutes = number(12);
        // QTime has not seen the offset, so its range is checked here.
        if (hours > 23 || minutes > 59)
            return notAvailable();
        // "2024-03-05T02:00+05:30" gives 19800, and taking that from 02:00 leaves 20:30 on
        // 2024-03-04.
        offsetSeconds = (hours * 3600 + minutes * 60) * (match.capturedView(10) == QLatin1String("-") ? -1 : 1);
    }
    // The time as written is offsetSeconds ahead of UTC.
    const QDateTime utc = QDateTime(date, time, QTimeZone::utc()).addSecs(-offsetSeconds);
    return utc.date().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace orvella::products::labels
