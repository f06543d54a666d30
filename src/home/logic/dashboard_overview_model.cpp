/*
 * Reads the dashboard answer into optional figures and two series, and writes such a model back as
 * JSON. Some values may arrive under either of two keys; the first one wins, and writing uses the
 * first one only, so a model read from the second key does not come back out under it. A series
 * that is missing stays distinct from one that is empty in both directions.
 */
#include "home/logic/dashboard_overview_model.h"

#include "core/json/record_fields.h"
#include "core/json/strict.h"
#include "home/logic/message_answer.h"

namespace orvella::home {

namespace {

constexpr std::string_view kData = "Data";
constexpr std::string_view kModel = "DashboardOverviewModel";

// The first key that is present and not null.
std::optional<JsonNumber> numberEither(const Json& json, std::string_view key, std::string_view fallback)
{
    // The test is on presence, not on the amount: a "total_income" of 0 is kept and "income" is
    // not consulted.
    if (auto value = strict::jsonNumber(json, key, kData))
        return value;
    return strict::jsonNumber(json, fallback, kData);
}

std::optional<QList<DashboardPoint>> series(const Json* value)
{
    if (!value)
        return std::nullopt;
    // The list is present but empty, so toJson() still writes the key; returning no series would
    // leave it out.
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

// The figures as the writer puts them (the stock value is read only).
constexpr auto kWrittenFigures = std::tuple { records::field("total_items", &DashboardOverviewModel::Data::totalItems),
    records::field("total_categories", &DashboardOverviewModel::Data::totalCategories),
    records::field("total_income", &DashboardOverviewModel::Data::totalIncome),
    records::field("total_expense", &DashboardOverviewModel::Data::totalExpense),
    records::field("total_due", &DashboardOverviewModel::Data::totalDue),
    records::field("total_loss", &DashboardOverviewModel::Data::totalLoss),
    records::field("total_profit", &DashboardOverviewModel::Data::totalProfit) };

// Only the choice of key is made here; series() judges the kind afterwards. A "purchases" holding
// text is therefore chosen and ends as no series, even if "purchase" holds a proper array.
const Json* seriesMember(const Json& json, std::string_view key, std::string_view fallback)
{
    if (const Json* value = strict::member(json, key, kData))
        return value;
    return strict::member(json, fallback, kData);
}

} // namespace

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
    // The tuple alone decides which figures are written, so a new member of Data needs an entry
    // there as well as a read in fromJson().
    Json json = records::writeRecord(*this, kWrittenFigures);
    if (sales)
        json["sales"] = records::writeList(*sales);
    if (purchases)
        json["purchases"] = records::writeList(*purchases);
    return json;
}

DashboardOverviewModel DashboardOverviewModel::fromJson(const Json& json)
{
    return messageAnswerFromJson<DashboardOverviewModel>(json, kModel);
}

Json DashboardOverviewModel::toJson() const
{
    Json json = Json::object();
    // The "message" key is written even without a message, whereas "data" appears only when there
    // is some.
    json["message"] = records::write(message);
    if (data)
        json["data"] = data->toJson();
    return json;
}

} // namespace orvella::home
