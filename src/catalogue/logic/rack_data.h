#pragma once

#include "catalogue/logic/rack_shelf.h"
#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvella::catalogue {

// A rack with its linked shelves. "status" is kept as it came (1, "1", "Active", ...).
// "shelves" is read only when it is a list (each element an object); any other value leaves
// the list absent.
struct RackData {
    std::optional<JsonNumber> id;
    std::optional<QString> name;
    std::optional<Json> status;
    std::optional<QList<Shelf>> shelves;

    // Written over a view: the same reading for a tree and for a fast-parsed list.
    static RackData fromJson(JsonView json);
};

} // namespace orvella::catalogue
