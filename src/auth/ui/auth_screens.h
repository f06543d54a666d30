#pragma once

#include "auth/ui/auth_screen_hooks.h"

class QWidget;

namespace orvella {

struct AppContext;
class LanguageChangeProvider;

// The factories the route table uses. context must hold the services (reachability), the
// provider container, the session and session context, the root navigator, the after-frame
// queue and the loading overlay, and outlive the screens; the window needs a SnackBarHost.

// The first screen. languageChange (may be null) hears the document language at start-up.
QWidget* makeSplashScreen(AppContext& context, LanguageChangeProvider* languageChange);
// "/loginForm".
QWidget* makeSignIn(AppContext& context, const AuthScreenHooks& hooks);
// "/onBoard".
QWidget* makeOnBoard(AppContext& context, const AuthScreenHooks& hooks);

} // namespace orvella
