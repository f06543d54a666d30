#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvella::home {

// One promotional banner of GET "/banners". Members are optional and strict about their kinds.
struct Banner
{
    std::optional<JsonNumber> id;
    std::optional<QString> imageUrl;
    std::optional<JsonNumber> status;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static Banner fromJson(const Json& json);
    Json toJson() const;
};

// The banners of an answer: its "data" must be an array (JsonError otherwise).
QList<Banner> bannersFromJson(const Json& json);

} // namespace orvella::home
