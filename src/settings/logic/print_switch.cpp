/*
 * Reads and writes the stored print switch and holds its value for the running app; storing it
 * does not update the provider.
 */
#include "settings/logic/print_switch.h"

#include "core/platform/preferences.h"

namespace orvella::settings {

bool storedPrintEnabled(const Preferences& preferences)
{
    return preferences.boolean(QString::fromLatin1(kPrintEnablePreference)).value_or(true);
}

void storePrintEnabled(Preferences& preferences, bool enabled)
{
    preferences.setBool(QString::fromLatin1(kPrintEnablePreference), enabled);
}

// Starting from nullopt keeps "not known yet" apart from a switch that is off.
const state::StateProvider<std::optional<bool>> printEnabledProvider {
    [](state::Ref&) -> std::optional<bool> { return std::nullopt; }, state::Lifetime::KeepAlive,
    state::Scope::App
};

} // namespace orvella::settings
