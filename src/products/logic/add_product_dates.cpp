/*
 * Converts batch dates between the stored text, a calendar day and the text shown in a locale.
 * Reading accepts a bare date or one with a time, and shownDate() chains reading and formatting.
 */
#include "products/logic/add_product_dates.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

namespace orvella::products {

QDate firstPickableDate()
{
    return QDate(2015, 8, 1);
}

QDate lastPickableDate()
{
    return QDate(2101, 1, 1);
}

QString pickedDateText(QDate date)
{
    return QLocale::c().toString(date, QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00.000");
}

std::optional<QDate> readDateText(const QString& text)
{
    static const QRegularExpression iso(QStringLiteral(R"(^\s*(\d{4})-(\d{2})-(\d{2})([T ](.*))?\s*$)"));
    const QRegularExpressionMatch match = iso.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate day(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!day.isValid())
        return std::nullopt;
    // A bare date is returned as written, so no time zone can shift it.
    if (!match.hasCaptured(5) || match.captured(5).isEmpty())
        return day;
    // With a time: a zone moves the instant to local time; without one it is local already.
    QString full = text.trimmed();
    // The date takes ten characters, so index 10 is the separator. At UTC+2,
    // "2025-01-31T23:30:00Z" reads as 1 February.
    full[10] = QLatin1Char('T');
    const QDateTime at = QDateTime::fromString(full, Qt::ISODateWithMs);
    if (!at.isValid())
        return std::nullopt;
    return at.toLocalTime().date();
}

QString yMdText(QDate date, const QLocale& locale)
{
    QString pattern = locale.dateFormat(QLocale::ShortFormat);
    // Matches exactly two y's: "dd.MM.yy" becomes "dd.MM.yyyy", while a pattern that already has
    // "yyyy" stays unchanged.
    static const QRegularExpression shortYear(QStringLiteral("(?<!y)yy(?!y)"));
    pattern.replace(shortYear, QStringLiteral("yyyy"));
    return locale.toString(date, pattern);
}

QString shownDate(const std::optional<QString>& text, const QLocale& locale)
{
    if (!text)
        return {};
    const std::optional<QDate> day = readDateText(*text);
    return day ? yMdText(*day, locale) : QString();
}

} // namespace orvella::products
