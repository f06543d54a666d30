#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"

#include <QString>

#include <optional>

// The small records a sale, a purchase or a due collection carries alike: the branch, the user
// who recorded it, and a line's product category. Their readers are strict: numbers only as JSON numbers, texts only as
// strings; a member of another kind throws JsonError and fails the record that holds them.
namespace orvella::records {

struct BranchRecord {
    std::optional<JsonNumber> id;
    std::optional<QString> name;
    std::optional<QString> phone;
    std::optional<QString> address;

    static BranchRecord fromJson(JsonView json);
    // {"id", "name", "phone", "address"}, nulls where empty.
    Json toJson() const;

    friend bool operator==(const BranchRecord&, const BranchRecord&) = default;
};

// Who recorded it; the role "shop-owner" marks the owner.
struct UserRecord {
    std::optional<JsonNumber> id;
    std::optional<QString> name;
    std::optional<QString> role;

    static UserRecord fromJson(JsonView json);
    // {"id", "name", "role"}.
    Json toJson() const;

    friend bool operator==(const UserRecord&, const UserRecord&) = default;
};

// The category of a product as a sale's or a purchase's line carries it (the product records
// keep their own).
struct CategoryRecord {
    std::optional<JsonNumber> id;
    std::optional<QString> categoryName;

    static CategoryRecord fromJson(JsonView json);
    // {"id", "categoryName"}, nulls where empty.
    Json toJson() const;

    friend bool operator==(const CategoryRecord&, const CategoryRecord&) = default;
};

} // namespace orvella::records
