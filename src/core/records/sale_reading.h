#pragma once

#include "core/json/json_view.h"
#include "core/json/strict.h"

#include <QString>

#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

namespace orvella::sales::reading {

// One place a value may be found: an object and a key in it.
using Place = std::pair<JsonView, std::string_view>;

// The first place that holds a value (not absent, not null), which must be a text; none gives
// no value. Several keys name one field where the server spells it two ways.
inline std::optional<QString> firstText(std::initializer_list<Place> places, std::string_view record)
{
    for (const auto& [object, key] : places) {
        if (!object.isObject())
            continue;
        const JsonView value = object[key];
        if (value.isNullish())
            continue;
        if (!value.isText())
            strict::throwWrongKind(key, "a text", value, record);
        return value.qtext();
    }
    return std::nullopt;
}

} // namespace orvella::sales::reading
