/*
 * Converts times and days between their text forms: 12-hour with AM or PM, 24-hour with a colon,
 * day/month/year and year-month-day. The readers check strictly and give nullopt for text that
 * does not fit, while the writers expect a valid value. The functions from one text form to
 * another chain a reader and a writer; depending on the function, unreadable text comes back
 * unchanged, as nullopt or as the missing text.
 */
#include "hrm/logic/day_time.h"

#include <QStringList>

namespace orvella::hrm::daytime {

namespace {

constexpr const char* kMonths[] = { "january", "february", "march", "april", "may", "june", "july", "august",
    "september", "october", "november", "december" };

// Takes ASCII digits only: digits of other scripts would pass QChar::isDigit, but digits()
// subtracts '0' and would get a wrong number from them.
bool allDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// The length limits are part of the format check, and with the callers' maximum of 4 the value
// stays at 9999 or below, so the sum cannot overflow.
std::optional<int> digits(QStringView text, int minLength, int maxLength)
{
    if (text.size() < minLength || text.size() > maxLength || !allDigits(text))
        return std::nullopt;
    int value = 0;
    for (const QChar c : text)
        value = value * 10 + (c.unicode() - u'0');
    return value;
}

// The calendar day of the three numbers, when each of them read and they make one.
std::optional<QDate> dayOf(std::optional<int> year, std::optional<int> month, std::optional<int> day)
{
    if (!year || !month || !day)
        return std::nullopt;
    const QDate date(*year, *month, *day);
    // Each number may be in range and still name no day, such as 30 February.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// text as read reads it and show shows it; a text that does not read stays as it came.
template <typename Value, typename Show>
QString reshown(const QString& text, std::optional<Value> (*read)(const QString&), Show show)
{
    const auto value = read(text);
    return value ? show(*value) : text;
}

QString two(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

QString marker(QTime time)
{
    return time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
}

// Hours 0 and 12 both show as 12, and 13 as 1.
int hourOfPeriod(QTime time)
{
    const int h = time.hour() % 12;
    return h == 0 ? 12 : h;
}

// Reads a 24-hour time of two or three parts. minDigits applies to each part: with 2, "9:05" is
// refused; with 1 it passes that check.
std::optional<QTime> readParts(const QString& text, int minDigits, bool secondsRequired, bool secondsAllowed)
{
    const QStringList parts = text.split(u':');
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    if (parts.size() == 2 && secondsRequired)
        return std::nullopt;
    if (parts.size() == 3 && !secondsAllowed)
        return std::nullopt;
    const auto h = digits(parts[0], minDigits, 2);
    const auto m = digits(parts[1], minDigits, 2);
    // Seconds left out count as 0, so one test below covers both forms.
    const auto s = parts.size() == 3 ? digits(parts[2], minDigits, 2) : std::optional<int>(0);
    if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59)
        return std::nullopt;
    return QTime(*h, *m, *s);
}

} // namespace

// Spaces around the text and the case of the mark do not matter, but a space must part clock and
// mark: "1:30 pm" reads, "1:30pm" does not. Minutes need two digits.
std::optional<QTime> readEntered(const QString& text)
{
    const QStringList parts = text.trimmed().split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return std::nullopt;
    const QString mark = parts[1].toUpper();
    if (mark != u"AM" && mark != u"PM")
        return std::nullopt;
    const QStringList clock = parts[0].split(u':');
    if (clock.size() != 2)
        return std::nullopt;
    const auto h = digits(clock[0], 1, 2);
    const auto m = digits(clock[1], 2, 2);
    if (!h || !m || *h < 1 || *h > 12 || *m > 59)
        return std::nullopt;
    // The remainder turns 12 into 0 before PM adds its 12: 12:05 AM becomes 0:05, 12:05 PM stays
    // 12:05 and 1:30 PM becomes 13:30.
    int hour = *h % 12;
    if (mark == u"PM")
        hour += 12;
    return QTime(hour, *m);
}

QString entered(QTime time)
{
    return QString::number(hourOfPeriod(time)) + u':' + two(time.minute()) + u' ' + marker(time);
}

QString listed(QTime time)
{
    return two(hourOfPeriod(time)) + u':' + two(time.minute()) + u' ' + marker(time);
}

QString sent(QTime time)
{
    return two(time.hour()) + u':' + two(time.minute());
}

// Seconds are optional and two digits required: "09:05" and "09:05:30" read, "9:05" does not.
std::optional<QTime> readStored(const QString& text)
{
    return readParts(text, 2, false, true);
}

// Single digits pass but seconds must be there: "9:5:0" reads, "09:05" does not.
std::optional<QTime> readLoose(const QString& text)
{
    return readParts(text, 1, true, true);
}

std::optional<QString> enteredToSent(const QString& text)
{
    const auto time = readEntered(text);
    if (!time)
        return std::nullopt;
    return sent(*time);
}

QString storedToEntered(const std::optional<QString>& text)
{
    return text ? reshown(*text, readStored, entered) : QString();
}

QString storedToListed(const std::optional<QString>& text, const QString& missing)
{
    // Text without a colon counts as missing; text with one that still does not read, such as
    // "25:00", is shown as it came.
    if (!text || text->isEmpty() || !text->contains(u':'))
        return missing;
    return reshown(*text, readStored, listed);
}

QString looseToListed(const std::optional<QString>& text, const QString& missing)
{
    return text ? reshown(*text, readLoose, listed) : missing;
}

QString formDay(QDate day)
{
    return two(day.day()) + u'/' + two(day.month()) + u'/'
        + QString::number(day.year()).rightJustified(4, u'0');
}

// The padding keeps the fixed positions that readWireDay relies on.
QString wireDay(QDate day)
{
    return QString::number(day.year()).rightJustified(4, u'0') + u'-' + two(day.month()) + u'-'
        + two(day.day());
}

std::optional<QDate> readFormDay(const QString& text)
{
    const QStringList parts = text.split(u'/');
    if (parts.size() != 3)
        return std::nullopt;
    const auto d = digits(parts[0], 1, 2);
    const auto m = digits(parts[1], 1, 2);
    const auto y = digits(parts[2], 4, 4);
    return dayOf(y, m, d);
}

std::optional<QDate> readWireDay(const QString& text)
{
    // This check comes first because the fixed positions below are indexed directly.
    if (text.size() < 10)
        return std::nullopt;
    // A time may follow the day after T or a space; it is not read or checked.
    if (text.size() > 10 && text[10] != u'T' && text[10] != u' ')
        return std::nullopt;
    const QStringView head = QStringView(text).left(10);
    if (head[4] != u'-' || head[7] != u'-')
        return std::nullopt;
    const auto y = digits(head.mid(0, 4), 4, 4);
    const auto m = digits(head.mid(5, 2), 2, 2);
    const auto d = digits(head.mid(8, 2), 2, 2);
    return dayOf(y, m, d);
}

std::optional<QString> formToWire(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const auto day = readFormDay(text);
    if (!day)
        return std::nullopt;
    return wireDay(*day);
}

QString wireToForm(const std::optional<QString>& text)
{
    if (!text || text->isEmpty())
        return QString();
    return reshown(*text, readWireDay, formDay);
}

QString wireToListed(const std::optional<QString>& text, const QString& missing)
{
    if (!text)
        return missing;
    // The month comes from kMonths and not from a locale, so the result is English everywhere:
    // "2024-03-05" gives "05 Mar 2024".
    return reshown(*text, readWireDay, [](QDate day) {
        return two(day.day()) + u' ' + capitalised(englishMonth(day)).left(3) + u' ' + QString::number(day.year());
    });
}

QString holidayDay(const std::optional<QString>& text, const QLocale& uiLanguage, const QString& missing)
{
    if (!text || text->isEmpty())
        return missing;
    // Cutting to ten characters first means whatever follows the day is ignored, without
    // readWireDay's check of the separator.
    const auto day = readWireDay(text->left(10));
    if (!day)
        return *text;
    return two(day->day()) + u' ' + uiLanguage.monthName(day->month(), QLocale::ShortFormat)
        + QStringLiteral(", ") + QString::number(day->year());
}

QString englishMonth(QDate day)
{
    // An invalid date has month 0, which would index before the start of kMonths.
    if (!day.isValid())
        return QString();
    return QString::fromLatin1(kMonths[day.month() - 1]);
}

QString capitalised(const QString& text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1);
}

} // namespace orvella::hrm::daytime
