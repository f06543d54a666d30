#pragma once

#include "core/json/json.h"

#include <optional>

namespace orvella::catalogue {

// Racks and shelves: a status counts as active when it is the number 1, the text "Active" or
// the text "1"; anything else (0, "0", "Inactive", absent) is inactive.
bool isActiveStatus(const std::optional<Json>& status);

} // namespace orvella::catalogue
