/*
 * Creates each settings screen on the heap and returns it as a plain QWidget, so that callers need
 * none of the screen classes. No parent is passed: the caller owns the page until it places it
 * under one.
 */
#include "settings/ui/settings_screens.h"

#include "settings/ui/currency_screen.h"
#include "settings/ui/edit_profile.h"
#include "settings/ui/printing_invoice_screen.h"
#include "settings/ui/profile_details.h"
#include "settings/ui/sales_settings_screen.h"
#include "settings/ui/setting_screen.h"

namespace orvella::settings {

QWidget* makeSettingScreen(AppContext& context, SettingsHooks hooks)
{
    // hooks came by value, so moving it on spares a second copy of its six functions.
    return new SettingScreen(context, std::move(hooks));
}

QWidget* makeProfileDetails(AppContext& context)
{
    return new ProfileDetails(context);
}

QWidget* makePrintingInvoiceScreen(AppContext& context)
{
    return new PrintingInvoiceScreen(context);
}

QWidget* makeSalesSettingsScreen(AppContext& context)
{
    return new SalesSettingsScreen(context);
}

QWidget* makeCurrencyScreen(AppContext& context)
{
    return new CurrencyScreen(context);
}

QWidget* makeEditProfile(AppContext& context, const BusinessInformationModel& profile)
{
    return new EditProfile(context, profile);
}

} // namespace orvella::settings
