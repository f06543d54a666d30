#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/records/table_record.h"

#include <QString>

#include <optional>

namespace orvella::home {

// The answer of GET "/summary": today's sales, income, expense and purchases. Every member is
// optional; a figure of another JSON kind than a number fails the decode.
struct TodaysSummaryModel
{
    struct Data : records::TableRecord<Data>
    {
        std::optional<JsonNumber> sales;
        std::optional<JsonNumber> income;
        std::optional<JsonNumber> expense;
        std::optional<JsonNumber> purchase;

        static constexpr std::string_view kRecord = "Data";
        static constexpr auto kFields = std::tuple { records::field("sales", &Data::sales),
            records::field("income", &Data::income), records::field("expense", &Data::expense),
            records::field("purchase", &Data::purchase) };
    };

    std::optional<QString> message;
    std::optional<Data> data;

    static TodaysSummaryModel fromJson(const Json& json);
    Json toJson() const;
};

} // namespace orvella::home
