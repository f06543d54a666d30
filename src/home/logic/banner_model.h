#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/records/table_record.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvella::home {

// One promotional banner of GET "/banners". Members are optional and strict about their kinds.
struct Banner : records::TableRecord<Banner>
{
    std::optional<JsonNumber> id;
    std::optional<QString> imageUrl;
    std::optional<JsonNumber> status;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static constexpr std::string_view kRecord = "Banner";
    static constexpr auto kFields = std::tuple { records::field("id", &Banner::id),
        records::field("imageUrl", &Banner::imageUrl), records::field("status", &Banner::status),
        records::field("created_at", &Banner::createdAt), records::field("updated_at", &Banner::updatedAt) };
};

// The banners of an answer: its "data" must be an array (JsonError otherwise).
QList<Banner> bannersFromJson(const Json& json);

} // namespace orvella::home
