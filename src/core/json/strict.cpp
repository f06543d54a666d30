/*
 * Reads members of JSON objects by exact kind and throws a JsonError describing any mismatch. The
 * rules are written once, over JsonView: a typed reader fetches the member through a shared check,
 * which treats absent and null alike, and then converts the value if there is one. The overloads
 * taking a Json tree wrap it in a view, run the same rules and hand back the tree's own node, so
 * both forms accept and refuse the same input.
 */
#include "core/json/strict.h"

#include "core/json/lenient.h"

#include <limits>
#include <string>

namespace orvella::strict {

// --- Over a view: the rules ---------------------------------------------------------------------

void throwWrongKind(std::string_view key, std::string_view expected, JsonView got, std::string_view record)
{
    // With key "id", record "Branch" and expected "a text", the message starts: Member "id" of
    // Branch: expected a text, got. An empty record drops the "of Branch" part. The key is also
    // passed to the error separately, so a handler need not take it out of the message.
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
    // No member key is given to the error here, since the value itself is at fault and not one of
    // its members.
    if (!value.isObject()) {
        std::string message(record.empty() ? std::string_view("Record") : record);
        message += ": expected an object, got ";
        message += kindName(value);
        throw JsonError(JsonError::Reason::WrongKind, message);
    }
}

JsonView member(JsonView object, std::string_view key, std::string_view record)
{
    // The strict check must come before the lenient lookup, so that a value which is not an object
    // is an error and not merely a missing member.
    requireObject(object, record);
    return lenient::member(object, key);
}

namespace {

using KindTest = bool (JsonView::*)() const noexcept;

// The member `key`, Absent when absent or null; throws unless it is of the kind `is` tests
// (`expected` names it).
JsonView checkedMember(
    JsonView object, std::string_view key, std::string_view record, KindTest is, std::string_view expected)
{
    const JsonView v = member(object, key, record);
    // Absent is tested first because it is a permitted outcome and not a kind; without that test
    // every optional member left out would throw.
    if (!v.isAbsent() && !(v.*is)())
        throwWrongKind(key, expected, v, record);
    return v;
}

// read(value) of a present value, else nothing.
template <class Read> auto unlessAbsent(JsonView value, Read read) -> std::optional<decltype(read(value))>
{
    // The conversion runs only on a value that is present and has already passed its kind check,
    // so the callbacks below need no checks of their own.
    if (value.isAbsent())
        return std::nullopt;
    return read(value);
}

} // namespace

std::optional<double> number(JsonView object, std::string_view key, std::string_view record)
{
    return unlessAbsent(checkedMember(object, key, record, &JsonView::isNumber, "a number"),
        [](JsonView v) { return v.real(); });
}

std::optional<JsonNumber> jsonNumber(JsonView object, std::string_view key, std::string_view record)
{
    const JsonView v = checkedMember(object, key, record, &JsonView::isNumber, "a number");
    if (v.isAbsent())
        return std::nullopt;
    // Converting through JsonNumber keeps whether the value was an integer or a real, which
    // number() loses by returning a plain double.
    return JsonNumber::fromJson(v);
}

std::optional<qint64> integer(JsonView object, std::string_view key, std::string_view record)
{
    const JsonView v = checkedMember(object, key, record, &JsonView::isInteger, "an integer");
    // An integer too large for qint64, such as 9223372036854775808, passes the isInteger check and
    // is caught here, before integer() is called. The different wording tells the reader that the
    // range is wrong, not the kind.
    if (v.isUnsigned())
        throwWrongKind(key, "an integer within range", v, record);
    return unlessAbsent(v, [](JsonView present) { return present.integer(); });
}

std::optional<QString> text(JsonView object, std::string_view key, std::string_view record)
{
    return unlessAbsent(checkedMember(object, key, record, &JsonView::isText, "a text"),
        [](JsonView v) { return v.qtext(); });
}

std::optional<bool> boolean(JsonView object, std::string_view key, std::string_view record)
{
    return unlessAbsent(checkedMember(object, key, record, &JsonView::isBoolean, "a boolean"),
        [](JsonView v) { return v.boolean(); });
}

JsonView object(JsonView object, std::string_view key, std::string_view record)
{
    return checkedMember(object, key, record, &JsonView::isObject, "an object");
}

JsonView array(JsonView object, std::string_view key, std::string_view record)
{
    return checkedMember(object, key, record, &JsonView::isArray, "an array");
}

// --- Over a tree: the view of the tree ------------------------------------------------------------

const Json& requireObject(const Json& value, std::string_view record)
{
    requireObject(JsonView(value), record);
    return value;
}

const Json* member(const Json& object, std::string_view key, std::string_view record)
{
    return member(JsonView(object), key, record).tree();
}

const Json* object(const Json& object, std::string_view key, std::string_view record)
{
    // The parameter named object hides the function of the same name, so the call has to be
    // qualified with strict::.
    return strict::object(JsonView(object), key, record).tree();
}

const Json* array(const Json& object, std::string_view key, std::string_view record)
{
    return strict::array(JsonView(object), key, record).tree();
}

} // namespace orvella::strict
