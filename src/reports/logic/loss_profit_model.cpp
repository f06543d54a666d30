#include "reports/logic/loss_profit_model.h"

#include "core/json/strict.h"

namespace orvella::reports {

namespace {

template<typename Row>
QList<Row> rows(JsonView json, std::string_view key, std::string_view record)
{
    QList<Row> list;
    const JsonView array = strict::array(json, key, record);
    if (array.isAbsent() || array.isNullish())
        return list;
    array.forEachElement([&](JsonView element) { list.append(Row::fromJson(element)); });
    return list;
}

} // namespace

IncomeSummaryModel IncomeSummaryModel::fromJson(JsonView json)
{
    constexpr std::string_view record = "IncomeSummaryModel";
    strict::requireObject(json, record);
    IncomeSummaryModel row;
    row.type = strict::text(json, "type", record);
    row.totalIncomes = strict::jsonNumber(json, "total_incomes", record);
    (void)strict::text(json, "date", record);
    return row;
}

ExpenseSummaryModel ExpenseSummaryModel::fromJson(JsonView json)
{
    constexpr std::string_view record = "ExpenseSummaryModel";
    strict::requireObject(json, record);
    ExpenseSummaryModel row;
    row.type = strict::text(json, "type", record);
    row.totalExpenses = strict::jsonNumber(json, "total_expenses", record);
    (void)strict::text(json, "date", record);
    return row;
}

LossProfitModel LossProfitModel::fromJson(JsonView json)
{
    constexpr std::string_view record = "LossProfitModel";
    strict::requireObject(json, record);
    LossProfitModel model;
    model.mergedIncomeSaleData = rows<IncomeSummaryModel>(json, "mergedIncomeSaleData", record);
    model.mergedExpenseData = rows<ExpenseSummaryModel>(json, "mergedExpenseData", record);
    model.grossIncomeProfit = strict::jsonNumber(json, "grossIncomeProfit", record);
    model.totalExpenses = strict::jsonNumber(json, "totalExpenses", record);
    model.netProfit = strict::jsonNumber(json, "netProfit", record);
    model.cardGrossProfit = strict::jsonNumber(json, "cardGrossProfit", record);
    model.totalCardExpenses = strict::jsonNumber(json, "totalCardExpenses", record);
    model.cardNetProfit = strict::jsonNumber(json, "cardNetProfit", record);
    (void)strict::jsonNumber(json, "grossSaleProfit", record);
    return model;
}

} // namespace orvella::reports
