#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"

#include <QString>

#include <optional>

namespace orvella::catalogue {

// A shelf. Read strictly: a member of another kind than its table says fails the reading
// (JsonError); absent or null leaves the field absent.
struct ShelfData {
    std::optional<JsonNumber> id; // "id"
    std::optional<QString> name; // "name"
    std::optional<QString> description; // "description"
    std::optional<Json> status; // "status"

    // Written over a view: the same reading for a tree and for a fast-parsed list.
    static ShelfData fromJson(JsonView json);
    // Every field under its key, in the table's order, null when absent.
    Json toJson() const;
};

} // namespace orvella::catalogue
