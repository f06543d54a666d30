#include "users/logic/branch_list_model.h"

#include "core/json/record_io.h"
#include "core/json/strict.h"

namespace orvella::users {

namespace {
constexpr std::string_view kData = "BranchData";
constexpr std::string_view kList = "BranchListModel";

bool holds(const std::optional<QString>& text, const QString& query)
{
    return text.value_or(QString()).toLower().contains(query);
}
} // namespace

bool BranchData::isBranch(const std::optional<JsonNumber>& branchId) const
{
    return id && branchId && id->toDouble() == branchId->toDouble();
}

BranchData BranchData::fromJson(JsonView json)
{
    strict::requireObject(json, kData);
    BranchData branch;
    branch.id = strict::jsonNumber(json, "id", kData);
    branch.businessId = strict::jsonNumber(json, "business_id", kData);
    branch.name = strict::text(json, "name", kData);
    branch.phone = strict::text(json, "phone", kData);
    branch.email = strict::text(json, "email", kData);
    branch.address = strict::text(json, "address", kData);
    branch.description = strict::text(json, "description", kData);
    branch.status = strict::jsonNumber(json, "status", kData);
    branch.isMain = strict::jsonNumber(json, "is_main", kData);
    branch.branchOpeningBalance = strict::jsonNumber(json, "branchOpeningBalance", kData);
    branch.branchRemainingBalance = strict::jsonNumber(json, "branchRemainingBalance", kData);
    branch.deletedAt = strict::text(json, "deleted_at", kData);
    branch.createdAt = strict::text(json, "created_at", kData);
    branch.updatedAt = strict::text(json, "updated_at", kData);
    return branch;
}

Json BranchData::toJson() const
{
    Json json = Json::object();
    json["id"] = records::write(id);
    json["business_id"] = records::write(businessId);
    json["name"] = records::write(name);
    json["phone"] = records::write(phone);
    json["email"] = records::write(email);
    json["address"] = records::write(address);
    json["description"] = records::write(description);
    json["status"] = records::write(status);
    json["is_main"] = records::write(isMain);
    json["branchOpeningBalance"] = records::write(branchOpeningBalance);
    json["branchRemainingBalance"] = records::write(branchRemainingBalance);
    json["deleted_at"] = records::write(deletedAt);
    json["created_at"] = records::write(createdAt);
    json["updated_at"] = records::write(updatedAt);
    return json;
}

BranchListModel BranchListModel::fromJson(JsonView json)
{
    strict::requireObject(json, kList);
    BranchListModel list;
    list.message = strict::text(json, "message", kList);
    list.data = records::list<BranchData>(json, "data", kList);
    return list;
}

Json BranchListModel::toJson() const
{
    Json json = Json::object();
    json["message"] = records::write(message);
    if (data)
        json["data"] = records::writeList(*data);
    return json;
}

QList<BranchData> filterBranches(const QList<BranchData>& branches, const QString& query)
{
    if (query.isEmpty())
        return branches;
    QList<BranchData> kept;
    for (const BranchData& branch : branches) {
        if (holds(branch.name, query) || holds(branch.address, query) || holds(branch.phone, query))
            kept.append(branch);
    }
    return kept;
}

} // namespace orvella::users
