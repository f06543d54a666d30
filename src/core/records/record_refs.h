#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"

#include <QString>

#include <optional>

// The branch and the user a sale, a purchase or a due collection carries: the same two small
// records in each. Their readers are strict: numbers only as JSON numbers, texts only as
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

} // namespace orvella::records
