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

// A row of the income or the expense side: its type and its total under totalKey; its "date"
// is checked and not kept.
struct TypeTotal
{
    std::optional<QString> type;
    std::optional<JsonNumber> total;
};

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
