#include "home/logic/todays_summary_model.h"

#include "core/json/strict.h"
#include "home/logic/json_write.h"
#include "home/logic/message_answer.h"

namespace orvella::home {

namespace {

constexpr std::string_view kData = "Data";
constexpr std::string_view kModel = "TodaysSummaryModel";

} // namespace

TodaysSummaryModel::Data TodaysSummaryModel::Data::fromJson(const Json& json)
{
    strict::requireObject(json, kData);
    Data data;
    data.sales = strict::jsonNumber(json, "sales", kData);
    data.income = strict::jsonNumber(json, "income", kData);
    data.expense = strict::jsonNumber(json, "expense", kData);
    data.purchase = strict::jsonNumber(json, "purchase", kData);
    return data;
}

Json TodaysSummaryModel::Data::toJson() const
{
    Json json = Json::object();
    json["sales"] = json_write::number(sales);
    json["income"] = json_write::number(income);
    json["expense"] = json_write::number(expense);
    json["purchase"] = json_write::number(purchase);
    return json;
}

TodaysSummaryModel TodaysSummaryModel::fromJson(const Json& json)
{
    return messageAnswerFromJson<TodaysSummaryModel>(json, kModel);
}

Json TodaysSummaryModel::toJson() const
{
    Json json = Json::object();
    json["message"] = json_write::text(message);
    json["data"] = data ? data->toJson() : Json(nullptr);
    return json;
}

} // namespace orvella::home
