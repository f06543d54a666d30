#pragma once

#include "account/ui/account_screen_hooks.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace orvella {

struct AppContext;
class AuthActionButton;
class Clock;
class ClockTimer;
class OtpEntry;

// The one-time-code screen on the single-card frame, for a new account or a password reset.
// It loads the code settings (the wait before a resend), counts down one second at a time on
// the clock service, and offers the resend once the count has run out. The code entry has the
// focus; Return there (or "Continue") submits.
//
// Object names: "otpEntry", "otpCountdown", "otpResend", "otpContinue".
class VerifyEmail final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VerifyEmail)
public:
    static constexpr int kDefaultWaitSeconds = 180;

    VerifyEmail(AppContext& context, QString email, bool passwordReset, AccountScreenHooks hooks,
                QWidget* parent = nullptr);
    ~VerifyEmail() override;

    QString email() const { return m_email; }
    bool isPasswordReset() const { return m_passwordReset; }
    qint64 remainingSeconds() const { return m_remaining; }
    bool resendAllowed() const { return m_resendAllowed; }
    bool isSubmitting() const { return m_submitting; }
    // The countdown's text as shown.
    QString countdownText() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildContent();
    QCoro::Task<void> loadOtpSettings();
    void startTimer();
    void tick();
    void refreshCountdown();
    void continuePressed();
    QCoro::Task<void> verify(QString code);
    QCoro::Task<void> resend();

    AppContext& m_context;
    QString m_email;
    bool m_passwordReset;
    AccountScreenHooks m_hooks;
    bool m_submitting = false;
    bool m_resending = false;
    qint64 m_remaining = kDefaultWaitSeconds;
    bool m_resendAllowed = false;
    std::unique_ptr<Clock> m_ownClock;
    QPointer<Clock> m_clock;
    ClockTimer* m_timer = nullptr;
    OtpEntry* m_entry = nullptr;
    QLabel* m_countdown = nullptr;
    QPushButton* m_resend = nullptr;
    AuthActionButton* m_continue = nullptr;
};

} // namespace orvella
