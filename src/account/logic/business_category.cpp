/*
 * Builds a BusinessCategory from one JSON object and refuses wrong kinds with an error that tells
 * what was found and what was expected. A member for which lenient::member gives null leaves the
 * field at its default.
 */
#include "account/logic/business_category.h"

#include "core/json/json_error.h"
#include "core/json/lenient.h"

#include <limits>

namespace orvella {

namespace {

// Never returns, so the code after each call can rely on the kind just checked.
[[noreturn]] void wrongKind(const char* key, const Json& value, const char* expected)
{
    throw JsonError(JsonError::Reason::WrongKind,
                    std::string("\"") + key + "\" is " + kindName(value) + " where " + expected + " was expected", key);
}


} // namespace

BusinessCategory BusinessCategory::fromJson(const Json& json)
{
    if (!json.is_object())
        throw JsonError(JsonError::Reason::WrongKind,
                        std::string("A category is ") + kindName(json) + " where an object was expected");
    BusinessCategory category;
    if (const Json* id = lenient::member(json, "id")) {
        if (!id->is_number_integer())
            wrongKind("id", *id, "an integer");
        // Read in 64 bits so that 2147483648 reaches the range check intact and is refused, where
        // a 32-bit int would not hold it.
        const auto value = id->get<std::int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            wrongKind("id", *id, "an integer in range");
        category.id = int(value);
    }
    if (const Json* name = lenient::member(json, "name")) {
        if (!name->is_string())
            wrongKind("name", *name, "a text");
        category.name = toQString(name->get_ref<const std::string&>());
    }
    if (const Json* description = lenient::member(json, "description"); description && !description->is_string())
        wrongKind("description", *description, "a text");
    return category;
}

} // namespace orvella
