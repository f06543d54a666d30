/*
 * Reads loosely typed JSON as numbers, text and booleans, giving an empty optional where a value
 * cannot be used. A read by key runs through member, then one of the conversions, and the plain
 * getters put the caller's fallback in place of an empty result. The rules stand once, in the view
 * overloads; the tree overloads wrap their Json in a view and call those, so a changed rule holds
 * for both. Nothing is kept between calls, and returned views and pointers look into the caller's
 * data.
 */
#include "core/json/lenient.h"

#include <cmath>
#include <limits>

namespace orvella::lenient {

namespace {

// Narrows the view over the same bytes without copying; text of blanks alone ends up empty, which
// toBool matches to neither value.
std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

// --- Over a view: the rules ---------------------------------------------------------------------

std::optional<JsonNumber> toJsonNumber(JsonView value)
{
    if (value.isNumber())
        return JsonNumber::fromJson(value);
    if (value.isText())
        return JsonNumber::parse(value.text());
    return std::nullopt;
}

std::optional<double> toNumber(JsonView value)
{
    // A Real is taken straight from the view; integers and numeric text go through JsonNumber.
    if (value.isReal())
        return value.real();
    if (const auto n = toJsonNumber(value))
        return n->toDouble();
    return std::nullopt;
}

std::optional<qint64> toInteger(JsonView value)
{
    // Only the signed kind may take this shortcut: integer() would wrap an Unsigned beyond qint64,
    // so that kind goes through JsonNumber below.
    if (value.kind() == JsonKind::Integer)
        return value.integer();
    const auto n = toJsonNumber(value);
    if (!n)
        return std::nullopt;
    if (n->isInteger())
        return n->toInteger();
    // A Real 12.9 gives 12 and -12.9 gives -12.
    const double d = std::trunc(n->toDouble());
    // The limits are -2^63 and 2^63, both exact as doubles. The upper one is excluded because 2^63
    // itself does not fit qint64, and casting a double out of range is undefined. Written as a
    // negated range, the test also turns NaN away.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
        return std::nullopt;
    return qint64(d);
}

std::optional<QString> toText(JsonView value)
{
    switch (value.kind()) {
    case JsonKind::Text:
        return value.qtext();
    case JsonKind::Integer:
    case JsonKind::Unsigned:
    case JsonKind::Real:
        return numberText(value);
    case JsonKind::Boolean:
        return value.boolean() ? QStringLiteral("true") : QStringLiteral("false");
    case JsonKind::Object:
    case JsonKind::Array:
        return toQString(value.toText());
    // Null and Absent end here, which is what lets optText's callers fall back.
    default:
        return std::nullopt;
    }
}

std::optional<bool> toBool(JsonView value)
{
    switch (value.kind()) {
    case JsonKind::Boolean:
        return value.boolean();
    case JsonKind::Integer:
    case JsonKind::Unsigned:
    case JsonKind::Real: {
        // As a double, 1 and 1.0 pass the same test; 2 or 0.5 gives no value instead of counting
        // as true.
        const double d = value.real();
        if (d == 1.0)
            return true;
        if (d == 0.0)
            return false;
        return std::nullopt;
    }
    case JsonKind::Text: {
        const std::string_view s = trimmed(value.text());
        // The match is exact after trimming: " true " is true, but "True" and "1.0" give no value.
        if (s == "1" || s == "true")
            return true;
        if (s == "0" || s == "false")
            return false;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

JsonView member(JsonView object, std::string_view key)
{
    const JsonView v = object[key];
    // Folding null into Absent here spares every reader built on member a null check of its own.
    return v.kind() == JsonKind::Null ? JsonView() : v;
}

std::optional<double> optNumber(JsonView object, std::string_view key)
{
    return toNumber(member(object, key));
}

std::optional<JsonNumber> optJsonNumber(JsonView object, std::string_view key)
{
    return toJsonNumber(member(object, key));
}

std::optional<qint64> optInteger(JsonView object, std::string_view key)
{
    return toInteger(member(object, key));
}

std::optional<QString> optText(JsonView object, std::string_view key)
{
    return toText(member(object, key));
}

std::optional<bool> optBool(JsonView object, std::string_view key)
{
    return toBool(member(object, key));
}

double number(JsonView object, std::string_view key, double fallback)
{
    // The fallback also replaces a member that is present but unusable; a real 0 is kept.
    return optNumber(object, key).value_or(fallback);
}

qint64 integer(JsonView object, std::string_view key, qint64 fallback)
{
    return optInteger(object, key).value_or(fallback);
}

QString text(JsonView object, std::string_view key, const QString& fallback)
{
    // An empty string is a value, so it does not bring in the fallback.
    return optText(object, key).value_or(fallback);
}

bool boolean(JsonView object, std::string_view key, bool fallback)
{
    return optBool(object, key).value_or(fallback);
}

JsonView object(JsonView object, std::string_view key)
{
    const JsonView v = member(object, key);
    // A wrong kind becomes Absent, so nested lookups can be chained without checks between them.
    return v.isObject() ? v : JsonView();
}

JsonView array(JsonView object, std::string_view key)
{
    const JsonView v = member(object, key);
    return v.isArray() ? v : JsonView();
}

// --- Over a tree: the same rules ----------------------------------------------------------------

std::optional<JsonNumber> toJsonNumber(const Json& value)
{
    // The explicit JsonView picks the view overload; passing value itself would call this same
    // function without end.
    return toJsonNumber(JsonView(value));
}

std::optional<double> toNumber(const Json& value)
{
    return toNumber(JsonView(value));
}

std::optional<qint64> toInteger(const Json& value)
{
    return toInteger(JsonView(value));
}

std::optional<QString> toText(const Json& value)
{
    return toText(JsonView(value));
}

std::optional<bool> toBool(const Json& value)
{
    return toBool(JsonView(value));
}

const Json* member(const Json& object, std::string_view key)
{
    // An Absent view has no tree, so tree() gives nullptr; otherwise the pointer is valid only
    // while the caller's tree is.
    return member(JsonView(object), key).tree();
}

std::optional<double> optNumber(const Json& object, std::string_view key)
{
    return optNumber(JsonView(object), key);
}

std::optional<JsonNumber> optJsonNumber(const Json& object, std::string_view key)
{
    return optJsonNumber(JsonView(object), key);
}

std::optional<qint64> optInteger(const Json& object, std::string_view key)
{
    return optInteger(JsonView(object), key);
}

std::optional<QString> optText(const Json& object, std::string_view key)
{
    return optText(JsonView(object), key);
}

std::optional<bool> optBool(const Json& object, std::string_view key)
{
    return optBool(JsonView(object), key);
}

double number(const Json& object, std::string_view key, double fallback)
{
    return number(JsonView(object), key, fallback);
}

qint64 integer(const Json& object, std::string_view key, qint64 fallback)
{
    return integer(JsonView(object), key, fallback);
}

QString text(const Json& object, std::string_view key, const QString& fallback)
{
    return text(JsonView(object), key, fallback);
}

bool boolean(const Json& object, std::string_view key, bool fallback)
{
    return boolean(JsonView(object), key, fallback);
}

const Json* object(const Json& object, std::string_view key)
{
    // The parameter named object hides the function, hence the qualified call.
    return lenient::object(JsonView(object), key).tree();
}

const Json* array(const Json& object, std::string_view key)
{
    return lenient::array(JsonView(object), key).tree();
}

} // namespace orvella::lenient
