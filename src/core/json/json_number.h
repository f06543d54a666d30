#pragma once

#include "core/json/json.h"
#include "core/json/json_view.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <string>
#include <string_view>

namespace orvella {

// A number that remembers whether the server sent it as an integer or as a real, so that it
// can be shown as sent: 1500 gives "1500", 1500.0 gives "1500.0", 15.299999999999997 stays.
class JsonNumber final {
public:
    enum class Kind : quint8 { Integer, Real };

    JsonNumber() = default; // the integer 0

    static JsonNumber integer(qint64 value);
    static JsonNumber real(double value);

    // A JSON number keeps its kind (an unsigned integer beyond qint64 becomes a real);
    // anything else gives no value.
    static std::optional<JsonNumber> fromJson(const Json& value);
    static std::optional<JsonNumber> fromJson(JsonView value);
    // Numeric text, blanks around it allowed: "12" and "-3" are integers, "12.0", "1e3" and
    // ".5" reals. Empty text, "NaN", "inf", hex, "1,5" and trailing garbage give no value.
    static std::optional<JsonNumber> parse(std::string_view text);
    static std::optional<JsonNumber> parse(const QString& text);

    Kind kind() const noexcept { return m_kind; }
    bool isInteger() const noexcept { return m_kind == Kind::Integer; }
    bool isReal() const noexcept { return m_kind == Kind::Real; }

    double toDouble() const noexcept;
    // A real is truncated toward zero and clamped to the qint64 range (NaN gives 0).
    qint64 toInteger() const noexcept;

    QString toString() const;
    std::string toStdString() const;
    // Back to JSON with the same kind (an integer stays an integer, 1500.0 stays a real).
    Json toJson() const;

    // Same kind and same value (a NaN equals nothing).
    friend bool operator==(const JsonNumber& a, const JsonNumber& b) noexcept
    {
        return a.m_kind == b.m_kind && (a.m_kind == Kind::Integer ? a.m_integer == b.m_integer : a.m_real == b.m_real);
    }

private:
    Kind m_kind = Kind::Integer;
    // One or the other, by m_kind: sixteen bytes a number, as big lists hold many.
    union {
        qint64 m_integer = 0;
        double m_real;
    };
};

// The shortest digits that read back to the same double, with ".0" added to whole values:
// 1500.0 gives "1500.0", 0.1 gives "0.1", 15.299999999999997 stays as it is. Magnitudes below
// 1e-6 or from 1e21 up use exponent form ("1e-7", "1.5e+21"); NaN and infinities give "NaN",
// "Infinity" and "-Infinity".
std::string realText(double value);
QString realQString(double value);

// The text of a JSON number as the server sent it ("1500" or "1500.0"); other kinds give
// no value.
std::optional<QString> numberText(const Json& value);
std::optional<QString> numberText(JsonView value);

// An absent number counts as 0.
inline double numberOrZero(const std::optional<JsonNumber>& number)
{
    return number ? number->toDouble() : 0.0;
}

} // namespace orvella
