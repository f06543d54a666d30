#pragma once

#include <QString>
#include <QStringList>

#include "core/navigation/navigator.h"
#include "core/runtime/core_fwd.h"

namespace orvella::app {

// The application's named routes. Names match exactly, spaces and capitals included.
navigation::RouteTable appRoutes(AppContext& context);

// Gives the screens of one subsystem what they open of another where a run-wide provider
// carries it (the purchase screens' hooks). Once per run, after the session is set up.
void wireScreenHooks(AppContext& context);

// The route names in the order the table lists them.
QStringList appRouteNames();

// The page the application opens first.
QWidget* makeFirstScreen(AppContext& context, LanguageChangeProvider* languageChange);

// The main shell with the screens of its sections.
QWidget* makeMainShell(AppContext& context);

} // namespace orvella::app
