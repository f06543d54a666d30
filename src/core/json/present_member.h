#pragma once

#include "core/json/json.h"

#include <string>
#include <string_view>

namespace orvella {

// The member key of object when it is there and not null; nullptr otherwise, and for a value
// that is not an object.
inline const Json* presentMember(const Json& object, std::string_view key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(std::string(key));
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

} // namespace orvella
