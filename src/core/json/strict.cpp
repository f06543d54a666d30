#include "core/json/strict.h"

#include "core/json/lenient.h"

#include <limits>
#include <string>

namespace orvella::strict {

void throwWrongKind(std::string_view key, std::string_view expected, const Json& got, std::string_view record)
{
    std::string message = "Member \"";
    message.append(key);
    message += '"';
    if (!record.empty()) {
        message += " of ";
        message.append(record);
    }
    message += ": expected ";
    message.append(expected);
    message += ", got ";
    message += kindName(got);
    throw JsonError(JsonError::Reason::WrongKind, message, std::string(key));
}

const Json& requireObject(const Json& value, std::string_view record)
{
    if (!value.is_object()) {
        std::string message(record.empty() ? std::string_view("Record") : record);
        message += ": expected an object, got ";
        message += kindName(value);
        throw JsonError(JsonError::Reason::WrongKind, message);
    }
    return value;
}

const Json* member(const Json& object, std::string_view key, std::string_view record)
{
    requireObject(object, record);
    return lenient::member(object, key);
}

std::optional<double> number(const Json& object, std::string_view key, std::string_view record)
{
    const Json* v = member(object, key, record);
    if (!v)
        return std::nullopt;
    if (!v->is_number())
        throwWrongKind(key, "a number", *v, record);
    return v->get<double>();
}

std::optional<JsonNumber> jsonNumber(const Json& object, std::string_view key, std::string_view record)
{
    const Json* v = member(object, key, record);
    if (!v)
        return std::nullopt;
    if (!v->is_number())
        throwWrongKind(key, "a number", *v, record);
    return JsonNumber::fromJson(*v);
}

std::optional<qint64> integer(const Json& object, std::string_view key, std::string_view record)
{
    const Json* v = member(object, key, record);
    if (!v)
        return std::nullopt;
    if (!v->is_number_integer())
        throwWrongKind(key, "an integer", *v, record);
    if (v->is_number_unsigned() && v->get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
        throwWrongKind(key, "an integer within range", *v, record);
    return v->get<qint64>();
}

std::optional<QString> text(const Json& object, std::string_view key, std::string_view record)
{
    const Json* v = member(object, key, record);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        throwWrongKind(key, "a text", *v, record);
    return toQString(v->get_ref<const Json::string_t&>());
}

std::optional<bool> boolean(const Json& object, std::string_view key, std::string_view record)
{
    const Json* v = member(object, key, record);
    if (!v)
        return std::nullopt;
    if (!v->is_boolean())
        throwWrongKind(key, "a boolean", *v, record);
    return v->get<bool>();
}

const Json* object(const Json& object, std::string_view key, std::string_view record)
{
    const Json* v = member(object, key, record);
    if (v && !v->is_object())
        throwWrongKind(key, "an object", *v, record);
    return v;
}

const Json* array(const Json& object, std::string_view key, std::string_view record)
{
    const Json* v = member(object, key, record);
    if (v && !v->is_array())
        throwWrongKind(key, "an array", *v, record);
    return v;
}

} // namespace orvella::strict
