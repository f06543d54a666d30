/*
 * Builds the account screens behind plain QWidget pointers, so that callers need neither the
 * screen classes nor their headers. The factories pass no parent: whoever receives a screen has to
 * place it in a window or delete it. openCodeScreenAfterCheck, for one, gives the result of
 * makeVerifyEmail straight to the navigator.
 */
#include "account/ui/account_screens.h"

#include "account/ui/change_password_screen.h"
#include "account/ui/forgot_password.h"
#include "account/ui/profile_setup.h"
#include "account/ui/set_new_password.h"
#include "account/ui/sign_up_screen.h"
#include "account/ui/verify_email.h"

namespace orvella {

QWidget* makeSignUpScreen(AppContext& context, const AccountScreenHooks& hooks)
{
    return new SignUpScreen(context, hooks);
}

QWidget* makeForgotPassword(AppContext& context, const AccountScreenHooks& hooks)
{
    return new ForgotPassword(context, hooks);
}

QWidget* makeVerifyEmail(AppContext& context, const QString& email, bool passwordReset,
                         const AccountScreenHooks& hooks)
{
    return new VerifyEmail(context, email, passwordReset, hooks);
}

QWidget* makeSetNewPassword(AppContext& context, const QString& email)
{
    return new SetNewPassword(context, email);
}

QWidget* makeProfileSetup(AppContext& context, const AccountScreenHooks& hooks)
{
    return new ProfileSetup(context, hooks);
}

QWidget* makeChangePasswordScreen(AppContext& context)
{
    return new ChangePasswordScreen(context);
}

} // namespace orvella
