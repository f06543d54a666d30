/*
 * Reads the profit and loss report from JSON into plain records. LossProfitModel::fromJson is the
 * entry point for the whole report, taking the two row lists first and the single figures after
 * them. Both kinds of row are read by typeTotal, so they obey the same checks. Figures stay
 * optional, which keeps a null apart from a real 0.
 */
#include "reports/logic/loss_profit_model.h"

#include "core/json/strict.h"
#include "reports/logic/report_json.h"

namespace orvella::reports {

namespace {

// A row of the income or the expense side: its type and its total under totalKey; its "date"
// is checked and not kept.
struct TypeTotal
{
    std::optional<QString> type;
    std::optional<JsonNumber> total;
};

// The key is a parameter because the total's name is what differs between the two kinds of row.
TypeTotal typeTotal(JsonView json, std::string_view totalKey, std::string_view record)
{
    strict::requireObject(json, record);
    TypeTotal row;
    row.type = strict::text(json, "type", record);
    row.total = strict::jsonNumber(json, totalKey, record);
    (void)strict::text(json, "date", record);
    return row;
}

} // namespace

IncomeSummaryModel IncomeSummaryModel::fromJson(JsonView json)
{
    const TypeTotal row = typeTotal(json, "total_incomes", "IncomeSummaryModel");
    // The braces fill the members in declaration order, type before total.
    return { row.type, row.total };
}

ExpenseSummaryModel ExpenseSummaryModel::fromJson(JsonView json)
{
    const TypeTotal row = typeTotal(json, "total_expenses", "ExpenseSummaryModel");
    return { row.type, row.total };
}

LossProfitModel LossProfitModel::fromJson(JsonView json)
{
    constexpr std::string_view record = "LossProfitModel";
    strict::requireObject(json, record);
    LossProfitModel model;
    model.mergedIncomeSaleData = recordList<IncomeSummaryModel>(json, "mergedIncomeSaleData", record);
    model.mergedExpenseData = recordList<ExpenseSummaryModel>(json, "mergedExpenseData", record);
    model.grossIncomeProfit = strict::jsonNumber(json, "grossIncomeProfit", record);
    model.totalExpenses = strict::jsonNumber(json, "totalExpenses", record);
    model.netProfit = strict::jsonNumber(json, "netProfit", record);
    model.cardGrossProfit = strict::jsonNumber(json, "cardGrossProfit", record);
    model.totalCardExpenses = strict::jsonNumber(json, "totalCardExpenses", record);
    model.cardNetProfit = strict::jsonNumber(json, "cardNetProfit", record);
    (void)strict::jsonNumber(json, "grossSaleProfit", record);
    // Reached only when every read above has succeeded, so a caller never gets a half-filled
    // model.
    return model;
}

} // namespace orvella::reports
