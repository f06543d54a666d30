#pragma once

#include "catalogue/models/product_model_data.h"
#include "core/json/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvella::catalogue::product_models {

// The answer of GET "/product-models". The body must be an object; "message" must be a text or absent;
// "data" absent or null leaves the list absent (not empty), a list gives one element per
// entry in order, another kind fails the reading.
struct ProductModelsModel {
    std::optional<QString> message;
    std::optional<QList<Data>> data;

    static ProductModelsModel fromJson(const Json& json);
    // "message", then "data" only when the list is present.
    Json toJson() const;
};

} // namespace orvella::catalogue::product_models
