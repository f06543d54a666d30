#pragma once

#include "core/json/json_number.h"
#include "core/records/table_record.h"

#include <QString>

#include <optional>

// The small records a sale, a purchase or a due collection carries alike: the branch, the user
// who recorded it, and a line's product category. Their readers are strict: numbers only as JSON numbers, texts only as
// strings; a member of another kind throws JsonError and fails the record that holds them.
namespace orvella::records {

struct BranchRecord : TableRecord<BranchRecord> {
    std::optional<JsonNumber> id;
    std::optional<QString> name;
    std::optional<QString> phone;
    std::optional<QString> address;

    static constexpr std::string_view kRecord = "Branch";
    static constexpr auto kFields = std::tuple { field("id", &BranchRecord::id),
        field("name", &BranchRecord::name), field("phone", &BranchRecord::phone),
        field("address", &BranchRecord::address) };

    friend bool operator==(const BranchRecord&, const BranchRecord&) = default;
};

// Who recorded it; the role "shop-owner" marks the owner.
struct UserRecord : TableRecord<UserRecord> {
    std::optional<JsonNumber> id;
    std::optional<QString> name;
    std::optional<QString> role;

    static constexpr std::string_view kRecord = "User";
    static constexpr auto kFields = std::tuple { field("id", &UserRecord::id), field("name", &UserRecord::name),
        field("role", &UserRecord::role) };

    friend bool operator==(const UserRecord&, const UserRecord&) = default;
};

// The category of a product as a sale's or a purchase's line carries it (the product records
// keep their own).
struct CategoryRecord : TableRecord<CategoryRecord> {
    std::optional<JsonNumber> id;
    std::optional<QString> categoryName;

    static constexpr std::string_view kRecord = "Category";
    static constexpr auto kFields
        = std::tuple { field("id", &CategoryRecord::id), field("categoryName", &CategoryRecord::categoryName) };

    friend bool operator==(const CategoryRecord&, const CategoryRecord&) = default;
};

} // namespace orvella::records
