/*
 * Creates the screens behind plain QWidget pointers, so that callers need not include the screen
 * classes; no parent is passed, and the caller has to place the new widget.
 */
#include "auth/ui/auth_screens.h"

#include "auth/ui/on_board.h"
#include "auth/ui/sign_in.h"
#include "auth/ui/splash_screen.h"

namespace orvella {

QWidget* makeSplashScreen(AppContext& context, LanguageChangeProvider* languageChange)
{
    return new SplashScreen(context, languageChange);
}

QWidget* makeSignIn(AppContext& context, const AuthScreenHooks& hooks)
{
    return new SignIn(context, hooks);
}

QWidget* makeOnBoard(AppContext& context, const AuthScreenHooks& hooks)
{
    return new OnBoard(context, hooks);
}

} // namespace orvella
