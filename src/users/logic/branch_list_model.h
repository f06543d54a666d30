#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/records/table_record.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvella::users {

// One branch of the business. Every member is optional (missing or null: absent); a member
// of another kind than its own fails the decode with JsonError, and with it the whole list.
// Numbers keep the kind they arrived in.
struct BranchData : records::TableRecord<BranchData> {
    std::optional<JsonNumber> id;
    std::optional<JsonNumber> businessId;
    std::optional<QString> name;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> address;
    std::optional<QString> description;
    std::optional<JsonNumber> status;
    std::optional<JsonNumber> isMain;
    std::optional<JsonNumber> branchOpeningBalance;
    std::optional<JsonNumber> branchRemainingBalance;
    std::optional<QString> deletedAt;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    // The id in a request path: an integer's digits, a real with its fraction ("7.0").
    QString idText() const { return id ? id->toString() : QString(); }
    // The opening balance as text ("2500", "2500.0"), or the empty text when absent.
    QString openingBalanceText() const
    {
        return branchOpeningBalance ? branchOpeningBalance->toString() : QString();
    }
    // Whether this is the branch with the user's active branch id (compared as numbers).
    bool isBranch(const std::optional<JsonNumber>& branchId) const;

    static constexpr std::string_view kRecord = "BranchData";
    static constexpr auto kFields = std::tuple { records::field("id", &BranchData::id),
        records::field("business_id", &BranchData::businessId), records::field("name", &BranchData::name),
        records::field("phone", &BranchData::phone), records::field("email", &BranchData::email),
        records::field("address", &BranchData::address), records::field("description", &BranchData::description),
        records::field("status", &BranchData::status), records::field("is_main", &BranchData::isMain),
        records::field("branchOpeningBalance", &BranchData::branchOpeningBalance),
        records::field("branchRemainingBalance", &BranchData::branchRemainingBalance),
        records::field("deleted_at", &BranchData::deletedAt), records::field("created_at", &BranchData::createdAt),
        records::field("updated_at", &BranchData::updatedAt) };

    friend bool operator==(const BranchData&, const BranchData&) = default;
};

// The answer of the branch list: an absent or null "data" leaves the list absent, which
// readers take as empty.
struct BranchListModel : records::TableReader<BranchListModel> {
    std::optional<QString> message;
    std::optional<QList<BranchData>> data;

    QList<BranchData> branches() const { return data.value_or(QList<BranchData>()); }

    static constexpr std::string_view kRecord = "BranchListModel";
    static constexpr auto kFields = std::tuple { records::field("message", &BranchListModel::message),
        records::field("data", &BranchListModel::data) };
    // "message", and "data" only when the list is present.
    Json toJson() const;

    friend bool operator==(const BranchListModel&, const BranchListModel&) = default;
};

// The branches whose lower-cased name, address or phone holds query (already trimmed and
// lower-cased by the caller); every branch for an empty query. The server's order.
QList<BranchData> filterBranches(const QList<BranchData>& branches, const QString& query);

} // namespace orvella::users
