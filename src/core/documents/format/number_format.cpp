/*
 * Turns doubles into the figures shown to users, with toFixed2 as the common rounding step for
 * values that are not whole. It works on the binary digits of the value through centsOf, so its
 * result does not depend on a library's treatment of ties. formatPointNumber adds optional
 * grouping by locale, while formatNumber scales to a unit and trims zeros. The only shared state
 * is the message locale, which is read and replaced under a mutex.
 */
#include "core/documents/format/number_format.h"

#include <QMutex>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace orvella {

namespace {

QMutex g_localeMutex;
// Hands out a reference, so the caller must hold g_localeMutex while using it. messageLocale
// returns a copy, which stays valid after the lock is released.
QLocale& localeSlot()
{
    static QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// Exact digits of a whole double (no exponent form, no decimal point).
QString wholeDigits(double whole)
{
    // The largest double has 309 digits before the point, so 400 characters hold any whole value
    // with its sign.
    std::array<char, 400> buffer {};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), whole,
                                      std::chars_format::fixed, 0);
    QString text = QString::fromLatin1(buffer.data(), int(result.ptr - buffer.data()));
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

// |value| * 100 rounded half away from zero, computed on the exact binary value.
// Only called for finite, non-whole values below 2^53, so the result fits in 64 bits.
std::uint64_t centsOf(double magnitude)
{
    // For 0.125, frexp gives 0.5 and exponent -2, so mantissa is 2^52 and shift is 55. Then 100 *
    // 2^52 / 2^55 is 12.5: quotient 12 with a remainder of exactly half, which rounds up to 13
    // cents.
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent); // magnitude = fraction * 2^exponent
    // mantissa * 2^(exponent - 53) == magnitude, mantissa < 2^53.
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int shift = 53 - exponent; // magnitude * 100 == mantissa * 100 / 2^shift
    const std::uint64_t scaled = mantissa * 100u; // < 2^60
    if (shift <= 0)
        return scaled << -shift;
    // Shifting a 64-bit value by 64 or more is undefined in C++, so tiny magnitudes must leave
    // before the shifts below.
    if (shift >= 64)
        return 0; // below 2^60 / 2^64, far from one half
    const std::uint64_t quotient = scaled >> shift;
    const std::uint64_t remainder = scaled & ((std::uint64_t(1) << shift) - 1);
    const std::uint64_t half = std::uint64_t(1) << (shift - 1);
    return remainder >= half ? quotient + 1 : quotient;
}

QString trimZeros(QString text)
{
    // Without a decimal point the zeros belong to the whole number: "100" must not become "1".
    if (!text.contains(QLatin1Char('.')))
        return text;
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

QString toFixed2(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0.00");
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    // From 2^53 upwards every double is whole, so these values need no cents and keep centsOf
    // within its range.
    if (magnitude >= 9007199254740992.0 || magnitude == std::floor(magnitude)) {
        const QString digits = wholeDigits(magnitude);
        return (negative && magnitude != 0 ? QStringLiteral("-") : QString()) + digits
            + QStringLiteral(".00");
    }
    const std::uint64_t cents = centsOf(magnitude);
    // The cents are padded to two digits: 105 cents give "1.05", not "1.5".
    QString text = QString::number(cents / 100u) + QLatin1Char('.')
        + QStringLiteral("%1").arg(cents % 100u, 2, 10, QLatin1Char('0'));
    // The sign is decided after rounding, so -0.004 gives "0.00" and -0.006 gives "-0.01".
    if (negative && cents != 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

QString formatPointNumber(double value, bool addComma)
{
    return formatPointNumber(value, addComma, messageLocale());
}

QString formatPointNumber(double value, bool addComma, const QLocale& locale)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    const QString plain = std::fmod(value, 1.0) == 0 ? wholeDigits(value) : toFixed2(value);
    if (!addComma)
        return plain;

    bool ok = false;
    // The rounded text is read back so that the locale formats a figure already rounded by
    // toFixed2; given the raw value, it could settle a tie such as 0.125 differently.
    const double parsed = plain.toDouble(&ok);
    if (!ok || locale.language() == QLocale::C)
        return plain;
    QLocale grouping = locale;
    // A locale may carry the option to leave out group separators; it is cleared on a copy so that
    // addComma takes effect.
    grouping.setNumberOptions(grouping.numberOptions() & ~QLocale::OmitGroupSeparator);
    QString text = grouping.toString(parsed, 'f', 2);
    // The decimal pattern shows no trailing zeros: drop them in the locale's own digits.
    const QString zero = grouping.zeroDigit();
    const QString point = grouping.decimalPoint();
    if (!zero.isEmpty() && !point.isEmpty() && text.contains(point)) {
        // The decimal point stops the loop before it reaches the whole part: in English "1,200.00"
        // shrinks to "1,200." and then to "1,200".
        while (text.endsWith(zero))
            text.chop(zero.size());
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text.isEmpty() ? plain : text;
}

void setMessageLocale(const QLocale& locale)
{
    QMutexLocker lock(&g_localeMutex);
    localeSlot() = locale;
}

QLocale messageLocale()
{
    QMutexLocker lock(&g_localeMutex);
    return localeSlot();
}

QString formatNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // The largest unit is tested first, because a billion would also pass the smaller limits.
    if (value >= 1'000'000'000.0)
        return trimZeros(toFixed2(value / 1'000'000'000.0)) + QLatin1Char('B');
    if (value >= 1'000'000.0)
        return trimZeros(toFixed2(value / 1'000'000.0)) + QLatin1Char('M');
    if (value >= 1'000.0)
        return trimZeros(toFixed2(value / 1'000.0)) + QLatin1Char('K');
    return trimZeros(toFixed2(value));
}

QString formatAmount(const QString& text)
{
    bool ok = false;
    const QString trimmed = text.trimmed();
    // A comma skips the parsing and leaves ok false, so "1,500" gives "0" while " 1500 " gives
    // "1.5K".
    double value = trimmed.contains(QLatin1Char(',')) ? 0.0 : trimmed.toDouble(&ok);
    if (!ok)
        value = 0.0;
    return formatNumber(value);
}

QString getPartyTypeLabel(const PartyTypeLabels& labels, const QString& partyType)
{
    if (partyType == QLatin1String("customer"))
        return labels.customer;
    if (partyType == QLatin1String("supplier"))
        return labels.supplier;
    if (partyType == QLatin1String("dealer"))
        return labels.dealer;
    if (partyType == QLatin1String("wholesaler"))
        return labels.wholesaler;
    return {};
}

double fontSizeForPrinter(const std::optional<QString>& paperSize)
{
    return paperSize && *paperSize == QLatin1String("3_inch_80mm") ? 16.0 : 17.0;
}

} // namespace orvella
