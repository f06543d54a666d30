#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"

#include <QString>

#include <optional>

namespace orvella::home {

// The answer of GET "/summary": today's sales, income, expense and purchases. Every member is
// optional; a figure of another JSON kind than a number fails the decode.
struct TodaysSummaryModel
{
    struct Data
    {
        std::optional<JsonNumber> sales;
        std::optional<JsonNumber> income;
        std::optional<JsonNumber> expense;
        std::optional<JsonNumber> purchase;

        static Data fromJson(const Json& json);
        Json toJson() const;
    };

    std::optional<QString> message;
    std::optional<Data> data;

    static TodaysSummaryModel fromJson(const Json& json);
    Json toJson() const;
};

} // namespace orvella::home
