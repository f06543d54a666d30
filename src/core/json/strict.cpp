#include "core/json/strict.h"

#include "core/json/lenient.h"

#include <limits>
#include <string>

namespace orvella::strict {

// --- Over a view: the rules ---------------------------------------------------------------------

void throwWrongKind(std::string_view key, std::string_view expected, JsonView got, std::string_view record)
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

void requireObject(JsonView value, std::string_view record)
{
    if (!value.isObject()) {
        std::string message(record.empty() ? std::string_view("Record") : record);
        message += ": expected an object, got ";
        message += kindName(value);
        throw JsonError(JsonError::Reason::WrongKind, message);
    }
}

JsonView member(JsonView object, std::string_view key, std::string_view record)
{
    requireObject(object, record);
    return lenient::member(object, key);
}

std::optional<double> number(JsonView object, std::string_view key, std::string_view record)
{
    const JsonView v = member(object, key, record);
    if (v.isAbsent())
        return std::nullopt;
    if (!v.isNumber())
        throwWrongKind(key, "a number", v, record);
    return v.real();
}

std::optional<JsonNumber> jsonNumber(JsonView object, std::string_view key, std::string_view record)
{
    const JsonView v = member(object, key, record);
    if (v.isAbsent())
        return std::nullopt;
    if (!v.isNumber())
        throwWrongKind(key, "a number", v, record);
    return JsonNumber::fromJson(v);
}

std::optional<qint64> integer(JsonView object, std::string_view key, std::string_view record)
{
    const JsonView v = member(object, key, record);
    if (v.isAbsent())
        return std::nullopt;
    if (!v.isInteger())
        throwWrongKind(key, "an integer", v, record);
    if (v.isUnsigned())
        throwWrongKind(key, "an integer within range", v, record);
    return v.integer();
}

std::optional<QString> text(JsonView object, std::string_view key, std::string_view record)
{
    const JsonView v = member(object, key, record);
    if (v.isAbsent())
        return std::nullopt;
    if (!v.isText())
        throwWrongKind(key, "a text", v, record);
    return v.qtext();
}

std::optional<bool> boolean(JsonView object, std::string_view key, std::string_view record)
{
    const JsonView v = member(object, key, record);
    if (v.isAbsent())
        return std::nullopt;
    if (!v.isBoolean())
        throwWrongKind(key, "a boolean", v, record);
    return v.boolean();
}

JsonView object(JsonView object, std::string_view key, std::string_view record)
{
    const JsonView v = member(object, key, record);
    if (!v.isAbsent() && !v.isObject())
        throwWrongKind(key, "an object", v, record);
    return v;
}

JsonView array(JsonView object, std::string_view key, std::string_view record)
{
    const JsonView v = member(object, key, record);
    if (!v.isAbsent() && !v.isArray())
        throwWrongKind(key, "an array", v, record);
    return v;
}

// --- Over a tree: the same rules ----------------------------------------------------------------

void throwWrongKind(std::string_view key, std::string_view expected, const Json& got, std::string_view record)
{
    throwWrongKind(key, expected, JsonView(got), record);
}

const Json& requireObject(const Json& value, std::string_view record)
{
    requireObject(JsonView(value), record);
    return value;
}

const Json* member(const Json& object, std::string_view key, std::string_view record)
{
    return member(JsonView(object), key, record).tree();
}

std::optional<double> number(const Json& object, std::string_view key, std::string_view record)
{
    return number(JsonView(object), key, record);
}

std::optional<JsonNumber> jsonNumber(const Json& object, std::string_view key, std::string_view record)
{
    return jsonNumber(JsonView(object), key, record);
}

std::optional<qint64> integer(const Json& object, std::string_view key, std::string_view record)
{
    return integer(JsonView(object), key, record);
}

std::optional<QString> text(const Json& object, std::string_view key, std::string_view record)
{
    return text(JsonView(object), key, record);
}

std::optional<bool> boolean(const Json& object, std::string_view key, std::string_view record)
{
    return boolean(JsonView(object), key, record);
}

const Json* object(const Json& object, std::string_view key, std::string_view record)
{
    return strict::object(JsonView(object), key, record).tree();
}

const Json* array(const Json& object, std::string_view key, std::string_view record)
{
    return strict::array(JsonView(object), key, record).tree();
}

} // namespace orvella::strict
