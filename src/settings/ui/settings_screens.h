#pragma once

#include "core/runtime/core_fwd.h"
#include "settings/ui/settings_hooks.h"

class QWidget;

// The business settings screens as the composition root places them. context must hold the
// provider container (with the session context installed and crud's session and overlay port
// set), the session, the session context and the loading overlay, and outlive the screens;
// the window needs a SnackBarHost. The image picker service is optional: without it no logo
// can be picked.
namespace orvella::settings {

// The settings hub: the shell's Settings section and Home's settings page.
QWidget* makeSettingScreen(AppContext& context, SettingsHooks hooks);
// The business profile view (the hub's Profile tile and the picture in Home's header).
QWidget* makeProfileDetails(AppContext& context);
// The screens the hub opens.
QWidget* makePrintingInvoiceScreen(AppContext& context);
QWidget* makeSalesSettingsScreen(AppContext& context);
QWidget* makeCurrencyScreen(AppContext& context);
// The profile form over the record current when it opens.
QWidget* makeEditProfile(AppContext& context, const BusinessInformationModel& profile);

} // namespace orvella::settings
