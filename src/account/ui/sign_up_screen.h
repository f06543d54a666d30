#pragma once

#include "account/ui/account_screen_hooks.h"

#include <QCoroTask>
#include <QWidget>

class QToolButton;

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
    bool isPasswordHidden() const { return m_passwordHidden; }

    static QString validateName(const QString& text);
    static QString validateEmail(const QString& text);
    static QString validatePassword(const QString& text);
    // The e-mail field of the account forms: objectName on the line edit, objectName + "Field"
    // on the field, e-mail input hints and validateEmail.
    static AuthTextField* emailField(const QString& objectName, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildForm();
    void togglePassword();
    void submitPressed();
    void setBusy(bool busy);
    void closeScreen();
    QCoro::Task<void> submit(QString email, QString name, QString password);

    AppContext& m_context;
    AccountScreenHooks m_hooks;
    bool m_passwordHidden = true;
    bool m_busy = false;
    AuthTwoSidedFrame* m_frame = nullptr;
    AuthTextField* m_name = nullptr;
    AuthTextField* m_email = nullptr;
    AuthTextField* m_password = nullptr;
    QToolButton* m_toggle = nullptr;
    AuthActionButton* m_button = nullptr;
};

} // namespace orvella
