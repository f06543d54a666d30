/*
 * Reads and writes the summary answer: decoding goes through messageAnswerFromJson, which demands
 * a JSON object, and encoding puts out both keys.
 */
#include "home/logic/todays_summary_model.h"

#include "core/json/record_fields.h"
#include "home/logic/message_answer.h"

namespace orvella::home {

namespace {

constexpr std::string_view kModel = "TodaysSummaryModel";

} // namespace

TodaysSummaryModel TodaysSummaryModel::fromJson(const Json& json)
{
    return messageAnswerFromJson<TodaysSummaryModel>(json, kModel);
}

Json TodaysSummaryModel::toJson() const
{
    Json json = Json::object();
    json["message"] = records::write(message);
    // An absent record is written as null, so the key stays.
    json["data"] = data ? data->toJson() : Json(nullptr);
    return json;
}

} // namespace orvella::home
