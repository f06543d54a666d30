#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"

#include <QString>

#include <optional>

namespace orvella::catalogue {

// A warehouse (only read). Read strictly: a member of another kind than its table says fails the reading
// (JsonError); absent or null leaves the field absent.
struct WarehouseData {
    std::optional<JsonNumber> id; // "id"
    std::optional<JsonNumber> businessId; // "business_id"
    std::optional<QString> name; // "name"
    std::optional<QString> phone; // "phone"
    std::optional<QString> email; // "email"
    std::optional<QString> address; // "address"
    std::optional<JsonNumber> totalQuantity; // "total_quantity"
    std::optional<JsonNumber> totalValue; // "total_value"

    // Written over a view: the same reading for a tree and for a fast-parsed list.
    static WarehouseData fromJson(JsonView json);
    // Every field under its key, in the table's order, null when absent.
    Json toJson() const;
};

} // namespace orvella::catalogue
