/*
 * Turns JSON values and plain text into numbers tagged as integer or real, and writes them back
 * out by that tag. Both fromJson overloads and parse() end in integer() or real(), which set the
 * tag and the matching union member together. The conversions then choose the member by the tag,
 * and text for reals comes from realText(), which adds a point or an exponent to finite values so
 * that they stay distinct from integers.
 */
#include "core/json/json_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace orvella {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

JsonNumber JsonNumber::integer(qint64 value)
{
    JsonNumber n;
    n.m_kind = Kind::Integer;
    n.m_integer = value;
    return n;
}

JsonNumber JsonNumber::real(double value)
{
    JsonNumber n;
    // The tag and the union member must change together, since readers pick the member by m_kind
    // alone.
    n.m_kind = Kind::Real;
    n.m_real = value;
    return n;
}

std::optional<JsonNumber> JsonNumber::fromJson(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::number_integer:
        return integer(value.get<qint64>());
    case Json::value_t::number_unsigned: {
        const auto u = value.get<quint64>();
        // A value past the qint64 maximum becomes the nearest double, so 18446744073709551615 is
        // later written as "18446744073709552000.0".
        if (u <= quint64(std::numeric_limits<qint64>::max()))
            return integer(qint64(u));
        return real(double(u));
    }
    case Json::value_t::number_float:
        return real(value.get<double>());
    default:
        return std::nullopt;
    }
}

std::optional<JsonNumber> JsonNumber::parse(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;

    // The sign is taken off here because from_chars accepts no leading plus, and the integer
    // branch needs a bare magnitude.
    bool negative = false;
    std::string_view digits = text;
    if (digits.front() == '+' || digits.front() == '-') {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // from_chars would take "inf", "nan" and a second sign; numbers start with a digit or a point.
    if (digits.empty() || !(isDigit(digits.front()) || digits.front() == '.'))
        return std::nullopt;

    const char* const first = digits.data();
    const char* const last = digits.data() + digits.size();
    const bool integral = std::all_of(first, last, isDigit);
    if (integral) {
        quint64 magnitude = 0;
        const auto [end, ec] = std::from_chars(first, last, magnitude);
        if (ec == std::errc() && end == last) {
            constexpr quint64 maxPositive = quint64(std::numeric_limits<qint64>::max());
            if (!negative && magnitude <= maxPositive)
                return integer(qint64(magnitude));
            // The lowest qint64 has magnitude 2^63, one more than the largest positive value, so
            // it cannot be made by negating a qint64 and is returned directly.
            if (negative && magnitude <= maxPositive + 1)
                return integer(magnitude == maxPositive + 1 ? std::numeric_limits<qint64>::min()
                                                            : -qint64(magnitude));
        }
        // Too large for an integer: fall through and read it as a real.
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    // Text left over after the number, as in "1,5" or "0x10", leaves end short of last; "1e999"
    // fails with a range error.
    if (ec != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return real(negative ? -value : value);
}

std::optional<JsonNumber> JsonNumber::parse(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return parse(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

double JsonNumber::toDouble() const noexcept
{
    // Integers beyond 2^53 may round here: 9007199254740993 gives 9007199254740992.
    return m_kind == Kind::Integer ? double(m_integer) : m_real;
}

qint64 JsonNumber::toInteger() const noexcept
{
    if (m_kind == Kind::Integer)
        return m_integer;
    if (std::isnan(m_real))
        return 0;
    // Converting an out-of-range double to an integer is undefined, hence the clamping first. 2^63
    // is exact as a double while the qint64 maximum is not, so the upper test uses >=; -2^63
    // itself fits, so the lower uses <.
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (m_real >= limit)
        return std::numeric_limits<qint64>::max();
    if (m_real < -limit)
        return std::numeric_limits<qint64>::min();
    return qint64(std::trunc(m_real));
}

std::string JsonNumber::toStdString() const
{
    return m_kind == Kind::Integer ? std::to_string(m_integer) : realText(m_real);
}

QString JsonNumber::toString() const
{
    return QString::fromStdString(toStdString());
}

Json JsonNumber::toJson() const
{
    return m_kind == Kind::Integer ? Json(m_integer) : Json(m_real);
}

std::string realText(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    // -0.0 compares equal to 0.0, so only signbit can tell which text to give.
    if (value == 0.0)
        return std::signbit(value) ? "-0.0" : "0.0";

    // Shortest digits that read back to the same value, laid out the way JSON writers do:
    // fixed notation from 1e-6 up to below 1e21, exponent form outside.
    char buffer[64];
    // Without a precision argument, to_chars writes the fewest digits that read back to the same
    // double.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view sci(buffer, ec == std::errc() ? std::size_t(end - buffer) : 0);
    const std::size_t e = sci.find('e');
    if (e == std::string_view::npos)
        return std::string(sci);
    std::string text;
    std::string_view mantissa = sci.substr(0, e);
    if (mantissa.front() == '-') {
        text += '-';
        mantissa.remove_prefix(1);
    }
    std::string digits;
    for (char c : mantissa) {
        if (c != '.')
            digits += c;
    }
    int exponent = 0;
    // from_chars rejects a plus sign, so "e+03" is read from the 0, while a minus is left in place
    // for it to parse.
    std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);
    const int k = int(digits.size());
    const int n = exponent + 1; // value = 0.digits * 10^n
    // Whole values: 1500.0 arrives as "1.5e+03", so digits is "15", k is 2 and n is 4; two zeros
    // and ".0" give "1500.0".
    if (k <= n && n <= 21) {
        text += digits;
        text.append(std::size_t(n - k), '0');
        text += ".0";
    } else if (0 < n && n <= 21) {
        // The point falls inside the digits: 15.25 has digits "1525" and n = 2, giving "15" and
        // "25" around it.
        text.append(digits, 0, std::size_t(n));
        text += '.';
        text.append(digits, std::size_t(n));
    } else if (-6 < n && n <= 0) {
        // Small values: 0.00015 has digits "15" and n = -3, so three zeros follow "0.".
        text += "0.";
        text.append(std::size_t(-n), '0');
        text += digits;
    } else {
        text += digits.front();
        if (k > 1) {
            text += '.';
            text.append(digits, 1);
        }
        text += exponent < 0 ? "e-" : "e+";
        // Going through an int drops the zero padding of to_chars, so "1e-07" comes out as "1e-7".
        text += std::to_string(std::abs(exponent));
    }
    return text;
}

QString realQString(double value)
{
    return QString::fromStdString(realText(value));
}

std::optional<JsonNumber> JsonNumber::fromJson(JsonView value)
{
    // A view over a tree is handed to the other overload; the switch below reads the number
    // through the view itself.
    if (const Json* tree = value.tree())
        return fromJson(*tree);
    switch (value.kind()) {
    case JsonKind::Integer:
        return integer(value.integer());
    case JsonKind::Unsigned:
        return real(double(value.unsignedInteger()));
    case JsonKind::Real:
        return real(value.real());
    default:
        return std::nullopt;
    }
}

std::optional<QString> numberText(JsonView value)
{
    if (const auto n = JsonNumber::fromJson(value))
        return n->toString();
    return std::nullopt;
}

std::optional<QString> numberText(const Json& value)
{
    if (const auto n = JsonNumber::fromJson(value))
        return n->toString();
    return std::nullopt;
}

} // namespace orvella
