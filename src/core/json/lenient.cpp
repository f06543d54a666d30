#include "core/json/lenient.h"

#include <cmath>
#include <limits>

namespace orvella::lenient {

namespace {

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

std::optional<JsonNumber> toJsonNumber(const Json& value)
{
    if (value.is_number())
        return JsonNumber::fromJson(value);
    if (value.is_string())
        return JsonNumber::parse(std::string_view(value.get_ref<const Json::string_t&>()));
    return std::nullopt;
}

std::optional<double> toNumber(const Json& value)
{
    if (value.is_number_float())
        return value.get<double>();
    if (const auto n = toJsonNumber(value))
        return n->toDouble();
    return std::nullopt;
}

std::optional<qint64> toInteger(const Json& value)
{
    if (value.is_number_integer() && !value.is_number_unsigned())
        return value.get<qint64>();
    const auto n = toJsonNumber(value);
    if (!n)
        return std::nullopt;
    if (n->isInteger())
        return n->toInteger();
    const double d = std::trunc(n->toDouble());
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
        return std::nullopt;
    return qint64(d);
}

std::optional<QString> toText(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::string:
        return toQString(value.get_ref<const Json::string_t&>());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return numberText(value);
    case Json::value_t::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::object:
    case Json::value_t::array:
        return toQString(toJsonText(value));
    default:
        return std::nullopt;
    }
}

std::optional<bool> toBool(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::boolean:
        return value.get<bool>();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: {
        const double d = value.get<double>();
        if (d == 1.0)
            return true;
        if (d == 0.0)
            return false;
        return std::nullopt;
    }
    case Json::value_t::string: {
        const std::string_view s = trimmed(value.get_ref<const Json::string_t&>());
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

const Json* member(const Json& object, std::string_view key)
{
    if (!object.is_object())
        return nullptr;
    // ordered_json keeps members in a vector; a direct scan avoids building a key string.
    for (const auto& [name, value] : object.get_ref<const Json::object_t&>()) {
        if (name.size() == key.size() && std::string_view(name) == key)
            return value.is_null() ? nullptr : &value;
    }
    return nullptr;
}

std::optional<double> optNumber(const Json& object, std::string_view key)
{
    const Json* v = member(object, key);
    return v ? toNumber(*v) : std::nullopt;
}

std::optional<JsonNumber> optJsonNumber(const Json& object, std::string_view key)
{
    const Json* v = member(object, key);
    return v ? toJsonNumber(*v) : std::nullopt;
}

std::optional<qint64> optInteger(const Json& object, std::string_view key)
{
    const Json* v = member(object, key);
    return v ? toInteger(*v) : std::nullopt;
}

std::optional<QString> optText(const Json& object, std::string_view key)
{
    const Json* v = member(object, key);
    return v ? toText(*v) : std::nullopt;
}

std::optional<bool> optBool(const Json& object, std::string_view key)
{
    const Json* v = member(object, key);
    return v ? toBool(*v) : std::nullopt;
}

double number(const Json& object, std::string_view key, double fallback)
{
    return optNumber(object, key).value_or(fallback);
}

qint64 integer(const Json& object, std::string_view key, qint64 fallback)
{
    return optInteger(object, key).value_or(fallback);
}

QString text(const Json& object, std::string_view key, const QString& fallback)
{
    const Json* v = member(object, key);
    if (!v)
        return fallback;
    if (v->is_string())
        return toQString(v->get_ref<const Json::string_t&>());
    return toText(*v).value_or(fallback);
}

bool boolean(const Json& object, std::string_view key, bool fallback)
{
    return optBool(object, key).value_or(fallback);
}

const Json* object(const Json& object, std::string_view key)
{
    const Json* v = member(object, key);
    return v && v->is_object() ? v : nullptr;
}

const Json* array(const Json& object, std::string_view key)
{
    const Json* v = member(object, key);
    return v && v->is_array() ? v : nullptr;
}

} // namespace orvella::lenient
