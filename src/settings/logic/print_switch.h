#pragma once

#include "core/runtime/core_fwd.h"
#include "core/state/state_provider.h"

#include <optional>

namespace orvella::settings {

// The preference of the printing settings' print switch.
inline constexpr char kPrintEnablePreference[] = "isPrintEnable";

// The stored print switch, true when nothing is stored.
bool storedPrintEnabled(const Preferences& preferences);
void storePrintEnabled(Preferences& preferences, bool enabled);

// The print switch as this run knows it: set by the settings hub from the preference when it
// starts, and by a successful save of the printing settings; absent until one of them ran
// (the printing settings then read the preference themselves).
extern const state::StateProvider<std::optional<bool>> printEnabledProvider;

} // namespace orvella::settings
