/*
 * Holds the rules for typed amounts and for dates bound for the server, the form fields and the
 * lists. Amount texts go through typedAmount, and checkAmount builds its verdict on that result.
 * Record dates take two routes: leadingDate keeps the day as written and ignores the rest, while
 * readMoment gives a point in time, from which shownListDate takes the local day. Date text that
 * does not read gives an empty optional or, in a list, is shown as it came.
 */
#include "cash_bank/logic/money_rules.h"

#include "core/documents/format/number_format.h"

#include <QLocale>
#include <QTimeZone>

namespace orvella::cash_bank {

std::optional<AmountProblem> checkAmount(const QString& text)
{
    // Tests the raw text, so a field of blanks alone is not Required and goes on to typedAmount.
    if (text.isEmpty())
        return AmountProblem::Required;
    const auto amount = typedAmount(text);
    // Written as a negated greater-than, so 0, -5 and a NaN all fail.
    if (!amount || !(amount->toDouble() > 0.0))
        return AmountProblem::Invalid;
    return std::nullopt;
}

std::optional<JsonNumber> typedAmount(const QString& text)
{
    auto number = JsonNumber::parse(text.trimmed());
    if (!number)
        return std::nullopt;
    // A real beyond the range of a double turns infinite and counts as no number; integers skip
    // this test.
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
    // "2025-03-05T23:30:00Z" gives 5 March in every zone, as the time and zone are cut off before
    // parsing.
    const QDate date = QDate::fromString(text->left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

namespace {

int digits(const QString& text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text.at(i).unicode();
        // -1 marks a non-digit: fastDate tests for it, and as an hour, minute or second it makes
        // the QTime invalid.
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// "yyyy-MM-dd" at the start of text, read without the locale; none when it is not a date.
std::optional<QDate> fastDate(const QString& text)
{
    if (text.size() < 10 || text.at(4) != u'-' || text.at(7) != u'-')
        return std::nullopt;
    const int y = digits(text, 0, 4);
    const int m = digits(text, 5, 2);
    const int d = digits(text, 8, 2);
    if (y < 0 || m < 0 || d < 0)
        return std::nullopt;
    const QDate date(y, m, d);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

} // namespace

std::optional<QDateTime> readMoment(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    // The common forms without a zone, read by hand: "yyyy-MM-dd" and "yyyy-MM-dd HH:mm:ss".
    if (text->size() == 10 || (text->size() == 19 && (text->at(10) == u' ' || text->at(10) == u'T'))) {
        const auto date = fastDate(*text);
        if (!date)
            return std::nullopt;
        if (text->size() == 10)
            return date->startOfDay();
        if (text->at(13) == u':' && text->at(16) == u':') {
            const QTime time(digits(*text, 11, 2), digits(*text, 14, 2), digits(*text, 17, 2));
            if (time.isValid())
                return QDateTime(*date, time);
        }
        return std::nullopt;
    }
    // Trimming comes after the exact-length forms, so a bare date with blanks around it is still
    // read as one here.
    const QString trimmed = text->trimmed();
    if (trimmed.size() == 10) {
        const QDate date = QDate::fromString(trimmed, Qt::ISODate);
        if (!date.isValid())
            return std::nullopt;
        return date.startOfDay();
    }
    QString iso = trimmed;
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
    return shownListDate(text, messageLocale());
}

QString shownListDate(const std::optional<QString>& text, const QLocale& locale)
{
    if (!text)
        return QStringLiteral("N/A");
    const QString pattern = QStringLiteral("dd MMM, yyyy");
    // A date without a zone shows its own day, read by hand.
    if (text->size() == 10 || (text->size() == 19 && (text->at(10) == u' ' || text->at(10) == u'T'))) {
        // Keeps a zoneless text off the detour through a moment. If a part does not read,
        // readMoment below refuses it by the same tests and the text is returned unchanged.
        if (const auto date = fastDate(*text); date
            && (text->size() == 10
                || (text->at(13) == u':' && text->at(16) == u':'
                    && QTime(digits(*text, 11, 2), digits(*text, 14, 2), digits(*text, 17, 2)).isValid())))
            return locale.toString(*date, pattern);
    }
    const auto moment = readMoment(text);
    if (!moment)
        return *text;
    // With a zone the day can shift: "2025-03-05T23:30:00Z" is shown as 6 March on a machine at
    // UTC+2.
    return locale.toString(moment->toLocalTime().date(), pattern);
}

YearWindow yearWindow(const QDateTime& now)
{
    // Both ends take the zone of now: for 5 March 2025 at 10:00 the window runs from 1 January
    // 2025 to 5 March at 23:59:59, so later entries of the same day count.
    const QTimeZone zone = now.timeZone();
    const QDate today = now.date();
    YearWindow window;
    window.start = QDate(today.year(), 1, 1).startOfDay(zone);
    window.end = QDateTime(today, QTime(23, 59, 59), zone);
    return window;
}

} // namespace orvella::cash_bank
