#include "core/records/record_refs.h"

#include "core/json/record_io.h"
#include "core/json/strict.h"

namespace orvella::records {

namespace {
constexpr std::string_view kBranch = "Branch";
constexpr std::string_view kUser = "User";
constexpr std::string_view kCategory = "Category";
} // namespace

BranchRecord BranchRecord::fromJson(JsonView json)
{
    strict::requireObject(json, kBranch);
    BranchRecord branch;
    branch.id = strict::jsonNumber(json, "id", kBranch);
    branch.name = strict::text(json, "name", kBranch);
    branch.phone = strict::text(json, "phone", kBranch);
    branch.address = strict::text(json, "address", kBranch);
    return branch;
}

Json BranchRecord::toJson() const
{
    Json json = Json::object();
    json["id"] = write(id);
    json["name"] = write(name);
    json["phone"] = write(phone);
    json["address"] = write(address);
    return json;
}

UserRecord UserRecord::fromJson(JsonView json)
{
    strict::requireObject(json, kUser);
    UserRecord user;
    user.id = strict::jsonNumber(json, "id", kUser);
    user.name = strict::text(json, "name", kUser);
    user.role = strict::text(json, "role", kUser);
    return user;
}

Json UserRecord::toJson() const
{
    Json json = Json::object();
    json["id"] = write(id);
    json["name"] = write(name);
    json["role"] = write(role);
    return json;
}

CategoryRecord CategoryRecord::fromJson(JsonView json)
{
    strict::requireObject(json, kCategory);
    CategoryRecord category;
    category.id = strict::jsonNumber(json, "id", kCategory);
    category.categoryName = strict::text(json, "categoryName", kCategory);
    return category;
}

Json CategoryRecord::toJson() const
{
    Json json = Json::object();
    json["id"] = write(id);
    json["categoryName"] = write(categoryName);
    return json;
}

} // namespace orvella::records
