#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"

#include <QString>

#include <optional>

namespace orvella::catalogue {

// A shelf linked to a rack, as the rack list carries it. Must be a JSON object.
struct Shelf {
    std::optional<JsonNumber> id; // "id"
    std::optional<QString> name; // "name"

    static Shelf fromJson(const Json& json);
};

} // namespace orvella::catalogue
