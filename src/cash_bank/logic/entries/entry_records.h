#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/records/record_refs.h"
#include "core/records/table_record.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvella::cash_bank {

// The category an income or expense entry carries ({"id", "categoryName"}), the one a sale's
// or a purchase's line carries too.
using EntryCategory = records::CategoryRecord;

// One income entry. Strict: numbers JSON numbers ("payment_type_id" an integer, read and not
// kept), texts strings; "amount" is required.
struct Income {
    std::optional<JsonNumber> id;
    std::optional<JsonNumber> account;
    JsonNumber amount;
    std::optional<JsonNumber> incomeCategoryId;
    std::optional<JsonNumber> userId;
    std::optional<JsonNumber> businessId;
    std::optional<QString> incomeFor;
    std::optional<QString> paymentType;
    std::optional<QString> referenceNo;
    std::optional<QString> note;
    std::optional<QString> incomeDate;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<EntryCategory> category;

    static Income fromJson(JsonView json);
    Json toJson() const;
    friend bool operator==(const Income&, const Income&) = default;
};

// One expense entry: the income's twin, with "amount" optional and "account" any JSON value.
struct Expense {
    std::optional<JsonNumber> id;
    std::optional<Json> account; // carried as received
    std::optional<JsonNumber> amount;
    std::optional<JsonNumber> expenseCategoryId;
    std::optional<JsonNumber> userId;
    std::optional<JsonNumber> businessId;
    std::optional<QString> expanseFor;
    std::optional<QString> paymentType;
    std::optional<QString> referenceNo;
    std::optional<QString> note;
    std::optional<QString> expenseDate;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<EntryCategory> category;

    static Expense fromJson(JsonView json);
    Json toJson() const;
    friend bool operator==(const Expense&, const Expense&) = default;
};

// A category of the income or the expense list; the two lists are twins.
struct IncomeCategory : records::TableRecord<IncomeCategory> {
    std::optional<JsonNumber> id;
    std::optional<QString> categoryName;
    std::optional<JsonNumber> businessId;
    std::optional<QString> categoryDescription;
    std::optional<bool> status; // a JSON truth value
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static constexpr std::string_view kRecord = "IncomeCategory";
    static constexpr auto kFields = std::tuple { records::field("id", &IncomeCategory::id),
        records::field("categoryName", &IncomeCategory::categoryName),
        records::field("business_id", &IncomeCategory::businessId),
        records::field("categoryDescription", &IncomeCategory::categoryDescription),
        records::field("status", &IncomeCategory::status), records::field("created_at", &IncomeCategory::createdAt),
        records::field("updated_at", &IncomeCategory::updatedAt) };
    friend bool operator==(const IncomeCategory&, const IncomeCategory&) = default;
};
using ExpenseCategory = IncomeCategory;

// The category lists' search: the query trimmed and lower-cased, a substring of the name
// lower-cased (a category without a name has the empty name). Indexes into categories.
QList<qsizetype> searchCategories(const QList<IncomeCategory>& categories, const QString& query);

// "data" of a list answer, each element read with T::fromJson; "data" must be a list.
template <typename T> QList<T> listOfData(JsonView body, std::string_view record);

} // namespace orvella::cash_bank
