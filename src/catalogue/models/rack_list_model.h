#pragma once

#include "catalogue/models/rack_data.h"
#include "core/json/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvella::catalogue {

// The answer of GET "/racks". The body must be an object; "message" must be a text or absent (it is not
// kept); "data" absent or null leaves the list absent (not empty), a list gives one element per entry in
// order, another kind fails the reading.
struct RackListModel {
    std::optional<QList<RackData>> data;

    static RackListModel fromJson(const Json& json);
};

} // namespace orvella::catalogue
