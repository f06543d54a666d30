#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"

#include <QString>

#include <optional>

namespace orvella::catalogue {

// A product category. Read strictly: a member of another kind than its table says fails the reading
// (JsonError); absent or null leaves the field absent.
struct CategoryModel {
    std::optional<JsonNumber> id; // "id"
    std::optional<QString> categoryName; // "categoryName"
    std::optional<JsonNumber> businessId; // "business_id"
    std::optional<JsonNumber> status; // "status"
    std::optional<QString> createdAt; // "created_at"
    std::optional<QString> updatedAt; // "updated_at"

    static CategoryModel fromJson(const Json& json);
    // Every field under its key, in the table's order, null when absent.
    Json toJson() const;
};

} // namespace orvella::catalogue
