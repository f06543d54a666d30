#pragma once

#include "account/ui/account_screen_hooks.h"

#include <QCoroTask>
#include <QWidget>

namespace orvella {

struct AppContext;
class AuthActionButton;
class AuthTextField;
class AuthTwoSidedFrame;

// Sign-up: full name, e-mail and password on the two-sided frame. The name has the focus when
// the screen opens, Tab goes from field to field, Return in the password (or "Sign Up")
// submits. A sign-up that asks for the e-mail to be confirmed shows the check-e-mail dialog
// and then the code screen; one that brings a token goes on to the business profile.
//
// Object names: "signUpName", "signUpEmail", "signUpPassword" (the line edits),
// "signUpPasswordToggle", "signUpButton", "signUpSignInLink".
class SignUpScreen final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SignUpScreen)
public:
    static constexpr const char* kDescription =
        "Create an account to start managing your point of sale, products, and insights in one powerful dashboard.";

    SignUpScreen(AppContext& context, AccountScreenHooks hooks, QWidget* parent = nullptr);
    ~SignUpScreen() override;

    bool isBusy() const { return m_busy; }
    bool isPasswordHidden() const;

    static QString validateName(const QString& text);
    static QString validateEmail(const QString& text);
    static QString validatePassword(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildForm();
    void submitPressed();
    void setBusy(bool busy);
    void closeScreen();
    QCoro::Task<void> submit(QString email, QString name, QString password);

    AppContext& m_context;
    AccountScreenHooks m_hooks;
    bool m_busy = false;
    AuthTextField* m_name = nullptr;
    AuthTextField* m_email = nullptr;
    AuthTextField* m_password = nullptr;
    AuthActionButton* m_button = nullptr;
};

} // namespace orvella
