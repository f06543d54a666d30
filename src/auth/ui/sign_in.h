#pragma once

#include "auth/ui/auth_screen_hooks.h"
#include "core/navigation/pop_guard.h"

#include <QCoroTask>
#include <QWidget>

class QLabel;
class QSpacerItem;

namespace orvella {

struct AppContext;
class AuthActionButton;
class AuthTextField;
class AuthTwoSidedFrame;

// The sign-in screen: e-mail and password on the two-sided frame. The e-mail field has the
// focus when the screen opens, Tab goes on to the password, Return there (or "Log In") signs
// in. A back request never leaves it.
//
// Object names: "signInEmail", "signInPassword" (the line edits), "signInPasswordToggle",
// "signInForgotPassword", "signInButton".
class SignIn final : public QWidget, public navigation::PopGuard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SignIn)
public:
    // context: its container, session, overlay and root navigator are used; it outlives the
    // screen.
    SignIn(AppContext& context, AuthScreenHooks hooks, QWidget* parent = nullptr);
    ~SignIn() override;

    bool allowPop() override { return false; }

    bool isBusy() const { return m_busy; }
    bool isPasswordHidden() const;
    AuthTwoSidedFrame* frame() const { return m_frame; }

    // The validators of the two fields (messages of the message class).
    static QString validateEmail(const QString& text);
    static QString validatePassword(const QString& text);

    static constexpr const char* kDescription =
        "Log in to manage your sales, inventory, and business reports with ease and precision.";

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildFormSide();
    void setWide(bool wide);
    void logInPressed();
    void setBusy(bool busy);
    QCoro::Task<void> submit(QString email, QString password);

    AppContext& m_context;
    AuthScreenHooks m_hooks;
    bool m_busy = false;
    AuthTwoSidedFrame* m_frame = nullptr;
    AuthTextField* m_email = nullptr;
    AuthTextField* m_password = nullptr;
    AuthActionButton* m_button = nullptr;
    QSpacerItem* m_afterSubtitle = nullptr;
    QSpacerItem* m_beforeButton = nullptr;
};

} // namespace orvella
