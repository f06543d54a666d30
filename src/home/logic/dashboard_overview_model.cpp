#include "home/logic/dashboard_overview_model.h"

#include "core/json/record_fields.h"
#include "core/json/strict.h"
#include "home/logic/json_write.h"
#include "home/logic/message_answer.h"

namespace orvella::home {

namespace {

constexpr std::string_view kPoint = "DashboardPoint";
constexpr std::string_view kData = "Data";
constexpr std::string_view kModel = "DashboardOverviewModel";

constexpr auto kPointFields
    = std::tuple { records::field("date", &DashboardPoint::date), records::field("amount", &DashboardPoint::amount) };

// The first key that is present and not null.
std::optional<JsonNumber> numberEither(const Json& json, std::string_view key, std::string_view fallback)
{
    if (auto value = strict::jsonNumber(json, key, kData))
        return value;
    return strict::jsonNumber(json, fallback, kData);
}

std::optional<QList<DashboardPoint>> series(const Json* value)
{
    if (!value)
        return std::nullopt;
    if (value->is_number())
        return QList<DashboardPoint>{};
    if (!value->is_array())
        return std::nullopt;
    QList<DashboardPoint> points;
    points.reserve(qsizetype(value->size()));
    for (const Json& element : *value)
        points.append(DashboardPoint::fromJson(element));
    return points;
}

const Json* seriesMember(const Json& json, std::string_view key, std::string_view fallback)
{
    if (const Json* value = strict::member(json, key, kData))
        return value;
    return strict::member(json, fallback, kData);
}

Json seriesJson(const QList<DashboardPoint>& points)
{
    Json list = Json::array();
    for (const DashboardPoint& point : points)
        list.push_back(point.toJson());
    return list;
}

} // namespace

DashboardPoint DashboardPoint::fromJson(const Json& json)
{
    return records::readRecord<DashboardPoint>(json, kPoint, kPointFields);
}

Json DashboardPoint::toJson() const
{
    return records::writeRecord(*this, kPointFields);
}

DashboardOverviewModel::Data DashboardOverviewModel::Data::fromJson(const Json& json)
{
    strict::requireObject(json, kData);
    Data data;
    data.totalItems = strict::jsonNumber(json, "total_items", kData);
    data.totalCategories = strict::jsonNumber(json, "total_categories", kData);
    data.totalIncome = numberEither(json, "total_income", "income");
    data.totalExpense = numberEither(json, "total_expense", "expense");
    data.totalDue = strict::jsonNumber(json, "total_due", kData);
    data.totalLoss = strict::jsonNumber(json, "total_loss", kData);
    data.totalProfit = strict::jsonNumber(json, "total_profit", kData);
    data.stockValue = strict::jsonNumber(json, "stock_value", kData);
    data.sales = series(strict::member(json, "sales", kData));
    data.purchases = series(seriesMember(json, "purchases", "purchase"));
    return data;
}

Json DashboardOverviewModel::Data::toJson() const
{
    Json json = Json::object();
    json["total_items"] = json_write::number(totalItems);
    json["total_categories"] = json_write::number(totalCategories);
    json["total_income"] = json_write::number(totalIncome);
    json["total_expense"] = json_write::number(totalExpense);
    json["total_due"] = json_write::number(totalDue);
    json["total_loss"] = json_write::number(totalLoss);
    json["total_profit"] = json_write::number(totalProfit);
    if (sales)
        json["sales"] = seriesJson(*sales);
    if (purchases)
        json["purchases"] = seriesJson(*purchases);
    return json;
}

DashboardOverviewModel DashboardOverviewModel::fromJson(const Json& json)
{
    return messageAnswerFromJson<DashboardOverviewModel>(json, kModel);
}

Json DashboardOverviewModel::toJson() const
{
    Json json = Json::object();
    json["message"] = json_write::text(message);
    if (data)
        json["data"] = data->toJson();
    return json;
}

} // namespace orvella::home
