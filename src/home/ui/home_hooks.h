#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace orvella::home {

// The screens of other parts that the home screens open, filled in by the composition root.
// Pages come by the application's route names, so that a screen that lands later is reached
// without a change here; a hook left empty (or giving no page) opens a stand-in page that names
// the screen.
struct HomeHooks
{
    // A new page for a named route ("/Sales List", "/Pos Sale", "/Reports", "/branch", ...).
    std::function<QWidget*(const QString& route)> routePage;
    // The settings hub, the home view's last page.
    std::function<QWidget*()> settings;
    // The business profile view, opened by the header's picture.
    std::function<QWidget*()> profile;
    // Starts the party list's request anew (the home screen's refresh includes it).
    std::function<void()> refreshParties;
    // Leaves the program: "Yes" to the exit question at the home view's root. Without it the
    // home view's window closes.
    std::function<void()> exitApplication;
};

// The page of a route, or a stand-in naming it (object name "homeStandIn:<route>").
QWidget* routePage(const HomeHooks& hooks, const QString& route);
// The settings hub or the profile view, or a stand-in named title.
QWidget* hookPage(const std::function<QWidget*()>& hook, const QString& title);

} // namespace orvella::home
