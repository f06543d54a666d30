#pragma once

#include "core/json/json_error.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace orvella {

// Every server body goes through this type: it keeps key order and keeps 5 apart from 5.0.
using Json = nlohmann::ordered_json;

// Parses a body text. Throws JsonError (Empty, HtmlPage, Malformed, or TooDeep for objects and
// arrays nested beyond kMaxJsonDepth) with a message that names the problem but never repeats
// the body. A UTF-8 byte order mark is skipped.
Json parseJson(std::string_view text);
Json parseJson(const char* text);
Json parseJson(const QByteArray& text);
Json parseJson(const QString& text);

// Compact UTF-8 text of a value (no spaces; 1500 stays "1500", 1500.0 stays "1500.0").
// Invalid UTF-8 inside strings is replaced by U+FFFD rather than failing.
std::string toJsonText(const Json& value);
QByteArray toJsonBytes(const Json& value);

// UTF-8 bridges between std::string (the JSON side) and QString (the Qt side).
QString toQString(std::string_view utf8);
std::string fromQString(const QString& text);

// The value's kind in words, for error messages: "null", "a boolean", "an integer",
// "a decimal number", "a text", "an object", "an array".
const char* kindName(const Json& value);

} // namespace orvella
