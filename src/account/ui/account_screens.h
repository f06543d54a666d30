#pragma once

#include "account/ui/account_screen_hooks.h"

#include <QString>

class QWidget;

namespace orvella {

struct AppContext;

// The factories the route table and other features use. context must hold the provider
// container (with the session context installed), the session, the session context, the root
// navigator and the loading overlay, and outlive the screens; the window needs a SnackBarHost.
// The services (clock, image picker) are optional: without them the system clock is used and
// no logo can be picked.

// "/signup".
QWidget* makeSignUpScreen(AppContext& context, const AccountScreenHooks& hooks);
// "/forgotPassword".
QWidget* makeForgotPassword(AppContext& context, const AccountScreenHooks& hooks);
// The one-time-code screen for email: passwordReset false for a new account (a verified code
// goes on to the business profile), true for a reset (it goes on to the new password).
QWidget* makeVerifyEmail(AppContext& context, const QString& email, bool passwordReset,
                         const AccountScreenHooks& hooks);
// The new password of a reset for email.
QWidget* makeSetNewPassword(AppContext& context, const QString& email);
// The first business profile; on success every page goes and hooks.home is shown alone.
QWidget* makeProfileSetup(AppContext& context, const AccountScreenHooks& hooks);
// Change password, pushed on the navigator that shows the business profile view; success pops it.
QWidget* makeChangePasswordScreen(AppContext& context);

} // namespace orvella
