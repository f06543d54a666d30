#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <string_view>

// Strict reading, for records that take each member only in its stated kind. A member that
// is absent or null gives no value; a member of another kind throws JsonError (WrongKind)
// whose message names the member, the record (when given) and both kinds, e.g.
//   Member "show_note" of BusinessInfoData: expected an integer, got a decimal number
// Kinds are told apart by nlohmann's own tags: is_number_integer() (signed or unsigned, as
// written without a point or exponent), is_number_float() (written with a point or an
// exponent, so 1.0 is a real), is_string(), is_boolean(), is_object(), is_array().
namespace orvella::strict {

// Throws unless value is an object: "BusinessInfoData: expected an object, got an array".
const Json& requireObject(const Json& value, std::string_view record = {});
void requireObject(JsonView value, std::string_view record);

// The member's value, or nullptr (Absent) when absent or null. Throws when object is not an
// object.
const Json* member(const Json& object, std::string_view key, std::string_view record = {});
JsonView member(JsonView object, std::string_view key, std::string_view record);

// The readers take a view of either parser's values; a tree converts to its view.
// "number": an integer or a real.
std::optional<double> number(JsonView object, std::string_view key, std::string_view record = {});
std::optional<JsonNumber> jsonNumber(JsonView object, std::string_view key, std::string_view record = {});
// "integer": written without a point; 1.0 fails, and so does an integer beyond qint64.
std::optional<qint64> integer(JsonView object, std::string_view key, std::string_view record = {});
// "text": a JSON string only; 12 fails.
std::optional<QString> text(JsonView object, std::string_view key, std::string_view record = {});
// A JSON boolean only; 1 and "true" fail.
std::optional<bool> boolean(JsonView object, std::string_view key, std::string_view record = {});

// Nested values: nullptr (Absent) when absent or null.
const Json* object(const Json& object, std::string_view key, std::string_view record = {});
const Json* array(const Json& object, std::string_view key, std::string_view record = {});
JsonView object(JsonView object, std::string_view key, std::string_view record);
JsonView array(JsonView object, std::string_view key, std::string_view record);

// For checks of a record's own: throws the same WrongKind error as the readers above.
[[noreturn]] void throwWrongKind(std::string_view key, std::string_view expected, JsonView got,
                                 std::string_view record = {});

} // namespace orvella::strict
