#include "home/logic/todays_summary_model.h"

#include "core/json/record_fields.h"
#include "home/logic/json_write.h"
#include "home/logic/message_answer.h"

namespace orvella::home {

namespace {

constexpr std::string_view kData = "Data";
constexpr std::string_view kModel = "TodaysSummaryModel";

constexpr auto kDataFields = std::tuple { records::field("sales", &TodaysSummaryModel::Data::sales),
    records::field("income", &TodaysSummaryModel::Data::income),
    records::field("expense", &TodaysSummaryModel::Data::expense),
    records::field("purchase", &TodaysSummaryModel::Data::purchase) };

} // namespace

TodaysSummaryModel::Data TodaysSummaryModel::Data::fromJson(const Json& json)
{
    return records::readRecord<Data>(json, kData, kDataFields);
}

Json TodaysSummaryModel::Data::toJson() const
{
    return records::writeRecord(*this, kDataFields);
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
