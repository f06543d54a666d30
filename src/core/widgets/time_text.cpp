/*
 * Converts between 12-hour text and QTime. Text that cannot be read falls back to the caller's
 * time instead of giving an invalid one, and what format writes for a valid time parses back to
 * the same hour and minute.
 */
#include "core/widgets/time_text.h"

#include <QStringList>

namespace orvella::time_text {

QTime parse(const QString& text, QTime now)
{
    if (text.isEmpty())
        return now;
    const QStringList pieces = text.split(QLatin1Char(' '));
    // value() gives an empty string for a missing piece, so "19:15" has no period and keeps its
    // hour as written.
    const QString timePart = pieces.value(0);
    const QString period = pieces.value(1);
    const QStringList hm = timePart.split(QLatin1Char(':'));
    if (hm.size() < 2)
        return now;
    bool hoursOk = false;
    bool minutesOk = false;
    int hours = hm.at(0).toInt(&hoursOk);
    const int minutes = hm.at(1).toInt(&minutesOk);
    if (!hoursOk || !minutesOk)
        return now;
    if (period == QLatin1String("PM") && hours != 12)
        hours += 12;
    else if (period == QLatin1String("AM") && hours == 12)
        hours = 0;
    const QTime time(hours, minutes);
    // "13:00 PM" reaches hour 25 here, which is not a valid time, so now is returned.
    return time.isValid() ? time : now;
}

QString format(QTime time)
{
    const int hourOfPeriod = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QString::number(hourOfPeriod) + QLatin1Char(':')
        + QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0')) + QLatin1Char(' ')
        + (time.hour() >= 12 ? QStringLiteral("PM") : QStringLiteral("AM"));
}

} // namespace orvella::time_text
