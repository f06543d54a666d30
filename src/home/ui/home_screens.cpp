/*
 * Creates the two screens without a parent; the caller places and owns them, seeing them as plain
 * QWidgets.
 */
#include "home/ui/home_screens.h"

#include "home/ui/dashboard_screen.h"
#include "home/ui/home.h"

namespace orvella::home {

QWidget* makeHome(AppContext& context, HomeHooks hooks)
{
    return new Home(context, std::move(hooks));
}

QWidget* makeDashboardScreen(AppContext& context)
{
    return new DashboardScreen(context);
}

} // namespace orvella::home
