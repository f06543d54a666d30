#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"

#include <QString>

#include <optional>

// How the home records write their optional members back: absent members as null.
namespace orvella::home::json_write {

inline Json number(const std::optional<JsonNumber>& value)
{
    return value ? value->toJson() : Json(nullptr);
}

inline Json text(const std::optional<QString>& value)
{
    return value ? Json(fromQString(*value)) : Json(nullptr);
}

} // namespace orvella::home::json_write
