#pragma once

#include "catalogue/models/warehouse_data.h"
#include "core/json/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvella::catalogue {

// The answer of GET "/warehouses". The body must be an object; "message" must be a text or absent;
// "data" absent or null leaves the list absent (not empty), a list gives one element per
// entry in order, another kind fails the reading.
struct WarehouseListModel {
    std::optional<QString> message;
    std::optional<QList<WarehouseData>> data;

    static WarehouseListModel fromJson(const Json& json);
    // "message", then "data" only when the list is present.
    Json toJson() const;
};

} // namespace orvella::catalogue
