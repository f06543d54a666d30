/*
 * Writes days as text through the C locale, so the user's language never changes the digits.
 */
#include "core/period/request_date.h"

#include <QLocale>

namespace orvella {

QString requestDate(QDate date)
{
    return QLocale::c().toString(date, QStringLiteral("yyyy-MM-dd"));
}

std::optional<QString> requestDateOf(const std::optional<QDateTime>& moment)
{
    if (!moment)
        return std::nullopt;
    // The day is taken in the moment's own time zone, without conversion.
    return requestDate(moment->date());
}

QString documentDate(QDate date)
{
    return QLocale::c().toString(date, QStringLiteral("dd-MM-yyyy"));
}

} // namespace orvella
