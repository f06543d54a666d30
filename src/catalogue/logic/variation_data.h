#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace orvella::catalogue {

// A variation: a name and its possible values. "values" is read only when it is a list, which
// must hold texts only; any other value leaves the list absent.
struct VariationData {
    std::optional<JsonNumber> id;
    std::optional<QString> name;
    std::optional<JsonNumber> status;
    std::optional<QStringList> values;

    static VariationData fromJson(const Json& json);
};

} // namespace orvella::catalogue
