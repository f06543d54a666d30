/*
 * Converts single JSON values for the product records. toInt decides by kind itself, while the
 * other readers rely on the shared lenient and strict helpers.
 */
#include "products/logic/product_reading.h"

#include "core/json/integer_text.h"
#include "core/json/lenient.h"
#include "core/json/shared_text.h"
#include "core/json/strict.h"

namespace orvella::products::reading {

std::optional<qint64> toInt(JsonView value)
{
    switch (value.kind()) {
    case JsonKind::Integer:
        return value.integer();
    case JsonKind::Text:
        return integerFromText(value.text());
    // Reals land here with null, booleans, objects and arrays, so 42.5 is never truncated into an
    // id.
    default:
        return std::nullopt;
    }
}

std::optional<JsonNumber> toNum(JsonView value)
{
    return lenient::toJsonNumber(value);
}

std::optional<QString> toText(JsonView value)
{
    return lenient::toText(value);
}

std::optional<QString> toSharedText(JsonView value)
{
    // Only values sent as text share their string; a number such as 5 is written out by the plain
    // text rule.
    if (value.isText())
        return sharedText(value.text());
    return lenient::toText(value);
}

void throwNotAList(std::string_view key, JsonView value, std::string_view record)
{
    strict::throwWrongKind(key, "a list", value, record);
}

} // namespace orvella::products::reading
