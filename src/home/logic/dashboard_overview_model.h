#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/records/table_record.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvella::home {

// One point of a dashboard series: a label ("09", "Mon", "2024-01-05") and its amount. The
// sales and the purchase series have points of the same shape.
struct DashboardPoint : records::TableRecord<DashboardPoint>
{
    std::optional<QString> date;
    std::optional<JsonNumber> amount;

    double amountOrZero() const { return amount ? amount->toDouble() : 0.0; }

    static constexpr std::string_view kRecord = "DashboardPoint";
    static constexpr auto kFields = std::tuple { records::field("date", &DashboardPoint::date),
        records::field("amount", &DashboardPoint::amount) };
};
using Sales = DashboardPoint;
using Purchases = DashboardPoint;

// The answer of GET "/dashboard": the business overview of one period. Every member is
// optional; numbers are taken as JSON numbers only (a figure sent as text fails the decode).
struct DashboardOverviewModel
{
    struct Data
    {
        std::optional<JsonNumber> totalItems;
        std::optional<JsonNumber> totalCategories;
        // "total_income", else "income" (read only when the first is absent or null).
        std::optional<JsonNumber> totalIncome;
        // "total_expense", else "expense".
        std::optional<JsonNumber> totalExpense;
        std::optional<JsonNumber> totalDue;
        std::optional<JsonNumber> totalLoss;
        std::optional<JsonNumber> totalProfit;
        std::optional<JsonNumber> stockValue;
        // Absent or null: no series. A JSON number: an empty series. An array: one point per
        // element. Any other value: no series.
        std::optional<QList<Sales>> sales;
        // "purchases", else "purchase".
        std::optional<QList<Purchases>> purchases;

        static Data fromJson(const Json& json);
        Json toJson() const;
    };

    std::optional<QString> message;
    std::optional<Data> data;

    static DashboardOverviewModel fromJson(const Json& json);
    Json toJson() const;
};

} // namespace orvella::home
