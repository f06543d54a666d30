#include "users/logic/branch_list_model.h"

#include "core/json/record_fields.h"
#include "core/json/strict.h"

namespace orvella::users {

namespace {
constexpr std::string_view kData = "BranchData";
constexpr std::string_view kList = "BranchListModel";

constexpr auto kDataFields = std::tuple { records::field("id", &BranchData::id),
    records::field("business_id", &BranchData::businessId), records::field("name", &BranchData::name),
    records::field("phone", &BranchData::phone), records::field("email", &BranchData::email),
    records::field("address", &BranchData::address), records::field("description", &BranchData::description),
    records::field("status", &BranchData::status), records::field("is_main", &BranchData::isMain),
    records::field("branchOpeningBalance", &BranchData::branchOpeningBalance),
    records::field("branchRemainingBalance", &BranchData::branchRemainingBalance),
    records::field("deleted_at", &BranchData::deletedAt), records::field("created_at", &BranchData::createdAt),
    records::field("updated_at", &BranchData::updatedAt) };
constexpr auto kListFields = std::tuple { records::field("message", &BranchListModel::message),
    records::field("data", &BranchListModel::data) };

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
    return records::readRecord<BranchData>(json, kData, kDataFields);
}

Json BranchData::toJson() const
{
    return records::writeRecord(*this, kDataFields);
}

BranchListModel BranchListModel::fromJson(JsonView json)
{
    return records::readRecord<BranchListModel>(json, kList, kListFields);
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
