#pragma once

#include "products/logic/product_setting_switches.h"

#include <QCoroTask>
#include <QString>

namespace orvella::state {
class ProviderContainer;
}

namespace orvella::products::settings {

// What the settings drawer's Save ended in.
enum class SettingsSaveResult {
    NoProductType, // none of Single, Variant and Combo is on: nothing was sent
    Saved, // the server took them and fetchSettingProvider is being read again
    Failed, // the server refused or the request failed: nothing changed
};

// The drawer's Save: refuses with the error toast "Please enable at least one: Single, Variant or
// Combo" when no product kind is on; otherwise sends every switch (and the date settings of
// fetched, the flags the drawer was opened with) through ProductSettingRepo, then shows "Update
// Successfully" and refreshes fetchSettingProvider, or shows "Please Try Again!". Reports in the
// overlay of crud::loadingOverlayPortProvider. The caller runs its after-save action on Saved.
QCoro::Task<SettingsSaveResult> saveProductSettings(
    state::ProviderContainer& container, ProductSettingSwitches switches, const Modules* fetched);

} // namespace orvella::products::settings
