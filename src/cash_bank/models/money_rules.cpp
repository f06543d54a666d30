/*
 * Parses typed amounts and turns dates into wire, form and list text. typedAmount does the parsing
 * and checkAmount adds the demand for a value above zero. Server dates are read by leadingDate,
 * which looks at ten characters alone, or by readMoment, which also takes a time and a zone.
 */
#include "cash_bank/models/money_rules.h"

#include <QLocale>
#include <QTimeZone>

namespace orvella::cash_bank {

std::optional<AmountProblem> checkAmount(const QString& text)
{
    if (text.isEmpty())
        return AmountProblem::Required;
    const auto amount = typedAmount(text);
    if (!amount || !(amount->toDouble() > 0.0))
        return AmountProblem::Invalid;
    return std::nullopt;
}

std::optional<JsonNumber> typedAmount(const QString& text)
{
    auto number = JsonNumber::parse(text.trimmed());
    if (!number)
        return std::nullopt;
    // A real too large for a double converts to infinity and is refused here.
    if (number->isReal() && !std::isfinite(number->toDouble()))
        return std::nullopt;
    return number;
}

QString wireDate(const QDate& date)
{
    return QLocale::c().toString(date, QStringLiteral("yyyy-MM-dd"));
}

QString shownFormDate(const QDate& date)
{
    return QLocale::c().toString(date, QStringLiteral("dd/MM/yyyy"));
}

std::optional<QDate> leadingDate(const std::optional<QString>& text)
{
    if (!text || text->size() < 10)
        return std::nullopt;
    // "2024-03-05T23:00:00Z" gives 5 March 2024 wherever it is read, since the time and zone are
    // cut off.
    const QDate date = QDate::fromString(text->left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QDateTime> readMoment(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.size() == 10) {
        const QDate date = QDate::fromString(trimmed, Qt::ISODate);
        if (!date.isValid())
            return std::nullopt;
        return date.startOfDay();
    }
    QString iso = trimmed;
    // "2024-03-05 10:20:30" becomes "2024-03-05T10:20:30" before parsing.
    if (iso.size() > 10 && iso.at(10) == u' ')
        iso[10] = u'T';
    QDateTime moment = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!moment.isValid())
        return std::nullopt;
    // Without a zone the fields are local time (Qt reads them so); with one, that instant.
    return moment;
}

QString shownListDate(const std::optional<QString>& text)
{
    if (!text)
        return QStringLiteral("N/A");
    const auto moment = readMoment(text);
    if (!moment)
        return *text;
    // The day is the local one: 23:00 UTC on 5 March shows as 06 Mar at UTC+6.
    return QLocale::c().toString(moment->toLocalTime().date(), QStringLiteral("dd MMM, yyyy"));
}

YearWindow yearWindow(const QDateTime& now)
{
    const QTimeZone zone = now.timeZone();
    const QDate today = now.date();
    YearWindow window;
    window.start = QDate(today.year(), 1, 1).startOfDay(zone);
    // For 15 May 2024 the window runs from 1 January 00:00 to 15 May 23:59:59.
    window.end = QDateTime(today, QTime(23, 59, 59), zone);
    return window;
}

} // namespace orvella::cash_bank
