#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"

#include <QString>

#include <optional>

namespace orvella::catalogue {

// A shelf linked to a rack, as the rack list carries it. Must be a JSON object.
struct Shelf {
    std::optional<JsonNumber> id; // "id"
    std::optional<QString> name; // "name"

    // Written over a view: the same reading for a tree and for a fast-parsed list.
    static Shelf fromJson(JsonView json);
};

} // namespace orvella::catalogue
