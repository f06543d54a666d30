#pragma once

#include "core/json/json_number.h"
#include "core/json/json_view.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvella::reports {

// One income type of the profit and loss report.
struct IncomeSummaryModel
{
    std::optional<QString> type;
    std::optional<JsonNumber> totalIncomes; // "total_incomes"

    static IncomeSummaryModel fromJson(JsonView json);
    bool operator==(const IncomeSummaryModel&) const = default;
};

// One expense type of the profit and loss report.
struct ExpenseSummaryModel
{
    std::optional<QString> type;
    std::optional<JsonNumber> totalExpenses; // "total_expenses"

    static ExpenseSummaryModel fromJson(JsonView json);
    bool operator==(const ExpenseSummaryModel&) const = default;
};

// The profit and loss of one period as the server computes it. Strict kinds: numbers must be
// JSON numbers (or null), texts JSON strings (or null); anything else fails the whole report.
// "grossSaleProfit" and each row's "date" are checked and not kept.
struct LossProfitModel
{
    QList<IncomeSummaryModel> mergedIncomeSaleData;
    QList<ExpenseSummaryModel> mergedExpenseData;
    std::optional<JsonNumber> grossIncomeProfit;
    std::optional<JsonNumber> totalExpenses;
    std::optional<JsonNumber> netProfit;
    std::optional<JsonNumber> cardGrossProfit;
    std::optional<JsonNumber> totalCardExpenses;
    std::optional<JsonNumber> cardNetProfit;

    static LossProfitModel fromJson(JsonView json);
    bool operator==(const LossProfitModel&) const = default;
};

} // namespace orvella::reports
