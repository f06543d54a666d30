#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace orvella::catalogue::product_models {

// What the model form hands to the repository.
struct CreateModelsModel {
    QString name;
    QString status; // "1" active, "0" inactive
    std::optional<qint64> id; // updates only
};

} // namespace orvella::catalogue::product_models
