/*
 * Matches branches by id or search text and writes the branch answer back to JSON.
 */
#include "users/logic/branch_list_model.h"

#include "core/json/record_fields.h"
#include "core/json/strict.h"

namespace orvella::users {

namespace {
bool holds(const std::optional<QString>& text, const QString& query)
{
    // Only the text is lower-cased here, so a query with capitals would find nothing.
    return text.value_or(QString()).toLower().contains(query);
}
} // namespace

bool BranchData::isBranch(const std::optional<JsonNumber>& branchId) const
{
    // An absent id on either side gives false, even when both are absent; 7 equals 7.0.
    return id && branchId && id->toDouble() == branchId->toDouble();
}

Json BranchListModel::toJson() const
{
    Json json = Json::object();
    json["message"] = records::write(message);
    // A present but empty list still writes the key.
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
