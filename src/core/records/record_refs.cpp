/*
 * Reads and writes the branch, user and category records through tables that pair a JSON key with
 * a member. The strict reader and the writer of a record take the same table, so the keys that are
 * read are also the keys that are written. The record name is passed only to the reader.
 */
#include "core/records/record_refs.h"

#include "core/json/record_fields.h"

namespace orvella::records {

namespace {
constexpr std::string_view kBranch = "Branch";
constexpr std::string_view kUser = "User";
constexpr std::string_view kCategory = "Category";

// One entry serves both directions: changing a key here changes what is accepted and what toJson
// puts out.
constexpr auto kBranchFields
    = std::tuple { field("id", &BranchRecord::id), field("name", &BranchRecord::name),
          field("phone", &BranchRecord::phone), field("address", &BranchRecord::address) };
constexpr auto kUserFields = std::tuple { field("id", &UserRecord::id), field("name", &UserRecord::name),
    field("role", &UserRecord::role) };
constexpr auto kCategoryFields
    = std::tuple { field("id", &CategoryRecord::id), field("categoryName", &CategoryRecord::categoryName) };
} // namespace

BranchRecord BranchRecord::fromJson(JsonView json)
{
    return readRecord<BranchRecord>(json, kBranch, kBranchFields);
}

Json BranchRecord::toJson() const
{
    return writeRecord(*this, kBranchFields);
}

UserRecord UserRecord::fromJson(JsonView json)
{
    return readRecord<UserRecord>(json, kUser, kUserFields);
}

Json UserRecord::toJson() const
{
    return writeRecord(*this, kUserFields);
}

CategoryRecord CategoryRecord::fromJson(JsonView json)
{
    return readRecord<CategoryRecord>(json, kCategory, kCategoryFields);
}

Json CategoryRecord::toJson() const
{
    return writeRecord(*this, kCategoryFields);
}

} // namespace orvella::records
