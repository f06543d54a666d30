/*
 * Reads a text as a JSON number and passes it on only if it is an integer; both overloads share
 * that check, so they follow one rule.
 */
#include "core/json/integer_text.h"

#include "core/json/json_number.h"

namespace orvella {

namespace {

std::optional<qint64> integerOf(const std::optional<JsonNumber>& number)
{
    if (!number || !number->isInteger())
        return std::nullopt;
    return number->toInteger();
}

} // namespace

std::optional<qint64> integerFromText(std::string_view text)
{
    return integerOf(JsonNumber::parse(text));
}

std::optional<qint64> integerFromText(const QString& text)
{
    return integerOf(JsonNumber::parse(text));
}

} // namespace orvella
