#pragma once

#include "account/ui/account_screen_hooks.h"

#include <QCoroTask>
#include <QWidget>

namespace orvella {

struct AppContext;
class AuthActionButton;
class AuthTextField;

// The first step of a password reset, on the two-sided frame: the account's e-mail address.
// A sent code shows the check-e-mail dialog and then the code screen in its reset mode. The
// e-mail has the focus; Return there (or "Continue") sends.
//
// Object names: "forgotEmail" (the line edit), "forgotBack", "forgotContinue", "forgotCancel".
class ForgotPassword final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ForgotPassword)
public:
    static constexpr const char* kDescription =
        "Reset your password to regain access to your POS management dashboard and sales operations.";

    ForgotPassword(AppContext& context, AccountScreenHooks hooks, QWidget* parent = nullptr);
    ~ForgotPassword() override;

    bool isBusy() const { return m_busy; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildForm();
    void closeScreen();
    void continuePressed();
    void setBusy(bool busy);
    QCoro::Task<void> send(QString email);

    AppContext& m_context;
    AccountScreenHooks m_hooks;
    bool m_busy = false;
    AuthTextField* m_email = nullptr;
    AuthActionButton* m_button = nullptr;
};

} // namespace orvella
