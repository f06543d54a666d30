#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <string_view>

// Lenient reading, for records that take what the server sends: a number may come as a JSON
// number or as numeric text, any value reads as text, booleans come as true/false, 1/0, "1"/"0"
// or "true"/"false", and a member that is absent, null or unusable gives no value (or the
// fallback). Nothing here throws.
namespace orvella::lenient {

// --- One value -------------------------------------------------------------------------
// A JSON number, or text that reads as a number (JsonNumber::parse rules).
std::optional<double> toNumber(const Json& value);
std::optional<JsonNumber> toJsonNumber(const Json& value);
// As toNumber, then truncated toward zero; values beyond the qint64 range give no value.
std::optional<qint64> toInteger(const Json& value);
// Text as is; a number as the server sent it ("1500", "1500.0"); a boolean "true"/"false";
// an object or array as its compact JSON text; null gives no value.
std::optional<QString> toText(const Json& value);
// true/false, the numbers 1/0, and the texts "1"/"0"/"true"/"false" (blanks around allowed).
std::optional<bool> toBool(const Json& value);

// --- Members of an object ----------------------------------------------------------------
// The member's value, or nullptr when object is not an object, has no such key, or holds null.
const Json* member(const Json& object, std::string_view key);

std::optional<double> optNumber(const Json& object, std::string_view key);
std::optional<JsonNumber> optJsonNumber(const Json& object, std::string_view key);
std::optional<qint64> optInteger(const Json& object, std::string_view key);
std::optional<QString> optText(const Json& object, std::string_view key);
std::optional<bool> optBool(const Json& object, std::string_view key);

double number(const Json& object, std::string_view key, double fallback = 0.0);
qint64 integer(const Json& object, std::string_view key, qint64 fallback = 0);
QString text(const Json& object, std::string_view key, const QString& fallback = {});
bool boolean(const Json& object, std::string_view key, bool fallback = false);

// A nested object or array; one of another kind counts as absent.
const Json* object(const Json& object, std::string_view key);
const Json* array(const Json& object, std::string_view key);

// --- The same rules over a view (both parsers) ------------------------------------------------
// The tree versions above are these, applied to a view of the tree.
std::optional<double> toNumber(JsonView value);
std::optional<JsonNumber> toJsonNumber(JsonView value);
std::optional<qint64> toInteger(JsonView value);
std::optional<QString> toText(JsonView value);
std::optional<bool> toBool(JsonView value);

// The member's value; Absent when object is not an object, has no such key, or holds null.
JsonView member(JsonView object, std::string_view key);

std::optional<double> optNumber(JsonView object, std::string_view key);
std::optional<JsonNumber> optJsonNumber(JsonView object, std::string_view key);
std::optional<qint64> optInteger(JsonView object, std::string_view key);
std::optional<QString> optText(JsonView object, std::string_view key);
std::optional<bool> optBool(JsonView object, std::string_view key);

double number(JsonView object, std::string_view key, double fallback = 0.0);
qint64 integer(JsonView object, std::string_view key, qint64 fallback = 0);
QString text(JsonView object, std::string_view key, const QString& fallback = {});
bool boolean(JsonView object, std::string_view key, bool fallback = false);

// A nested object or array; one of another kind counts as absent (an Absent view).
JsonView object(JsonView object, std::string_view key);
JsonView array(JsonView object, std::string_view key);

} // namespace orvella::lenient
