/*
 * Runs a one-time-code screen as a countdown and three coroutines that share m_remaining,
 * m_resendAllowed and the two busy flags. The constructor builds the widgets, then loadOtpSettings
 * fetches the wait and startTimer begins the count; tick lowers it until the resend link may
 * appear. A successful resend goes back through loadOtpSettings and so starts a new count.
 * continuePressed checks the entry and hands the code to verify, which follows either the
 * password-reset or the sign-up path. The screen can be closed during a wait, so the coroutines
 * keep a QPointer to it and test that before they write its members.
 */
#include "account/ui/verify_email.h"

#include "account/logic/forgot_pass_repo.h"
#include "account/logic/otp_settings_repo.h"
#include "account/logic/sign_up_repo.h"
#include "account/ui/account_screens.h"
#include "account/ui/account_widgets.h"
#include "account/ui/otp_entry.h"
#include "auth/ui/auth_action_button.h"
#include "auth/ui/auth_form_kit.h"
#include "auth/ui/auth_single_card_frame.h"
#include "core/navigation/navigator.h"
#include "core/platform/channels.h"
#include "core/platform/clock.h"
#include "core/platform/system_clock.h"
#include "core/runtime/app_context.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/l10n/follow_language.h"
#include "core/l10n/s.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

namespace orvella {

namespace {
Q_LOGGING_CATEGORY(lcVerifyEmail, "orvella.account.otp")

} // namespace

VerifyEmail::VerifyEmail(AppContext& context, QString email, bool passwordReset, AccountScreenHooks hooks,
                         QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_email(std::move(email))
    , m_passwordReset(passwordReset)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("VerifyEmail"));
    setAttribute(Qt::WA_TranslucentBackground);
    m_clock = context.service<Clock>(QString::fromLatin1(channels::clock));
    if (!m_clock) {
        m_ownClock = std::make_unique<SystemClock>();
        m_clock = m_ownClock.get();
    }
    m_timer = m_clock->createTimer(this);
    connect(m_timer, &ClockTimer::timeout, this, &VerifyEmail::tick);

    // The page has to be filled before refreshCountdown runs, because buildContent creates the
    // label and the link that it writes to.
    account_widgets::fillPage(this, new AuthSingleCardFrame(buildContent()), context);
    refreshCountdown();
    // The returned task is not awaited. The constructor returns while the fetch is pending, and
    // until it ends the label shows the default of 180 seconds.
    loadOtpSettings();
}

VerifyEmail::~VerifyEmail()
{
    // The timer is a child and goes with the screen; stopping it first keeps a tick from
    // arriving half-way through.
    if (m_timer)
        m_timer->stop();
}

QWidget* VerifyEmail::buildContent()
{
    const S& s = S::of(this);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("verifyEmailContent"));
    auto* column = ui::column(content, {0, 0, 0, 0}, 0);

    auto* title = authLabel(s.verityEmail(), account_widgets::pixelFont(24, 700), QColor(0x1A, 0x2A, 0x31), content);
    l10n::bindText(title, &S::verityEmail);
    title->setObjectName(QStringLiteral("verifyEmailTitle"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addSpacing(12);

    auto* sentTo = new QLabel(content);
    sentTo->setObjectName(QStringLiteral("verifyEmailSentTo"));
    sentTo->setWordWrap(true);
    sentTo->setAlignment(Qt::AlignCenter);
    sentTo->setFont(account_widgets::pixelFont(14, 400));
    sentTo->setStyleSheet(QStringLiteral("color: #5B6770; background: transparent;"));
    // The lambda holds copies of the label pointer and the address, so it does not need the
    // screen. The label shows rich text, hence the escaping: "a<b" is inserted as "a&lt;b" and
    // cannot open a tag.
    l10n::followLanguage(sentTo, [sentTo, email = m_email] {
        account_widgets::setSpacedText(sentTo, S().digits().toHtmlEscaped() + QStringLiteral("<b style=\"color:#1A2A31;\">")
                                                   + email.toHtmlEscaped() + QStringLiteral("</b>"));
    });
    column->addWidget(sentTo);
    column->addSpacing(24);

    m_entry = new OtpEntry(content);
    column->addWidget(m_entry);
    column->addSpacing(10);

    auto* row = ui::row(nullptr, 6);
    row->addStretch(1);
    m_countdown = authLabel(QString(), account_widgets::pixelFont(14, 500), QColor(0x5B, 0x67, 0x70), content);
    m_countdown->setObjectName(QStringLiteral("otpCountdown"));
    m_countdown->setWordWrap(false);
    row->addWidget(m_countdown);
    m_resend = account_widgets::linkButton(s.resendOTP(), content, QColor(0x00, 0x77, 0xA3));
    l10n::bindText(m_resend, &S::resendOTP);
    m_resend->setObjectName(QStringLiteral("otpResend"));
    m_resend->hide();
    connect(m_resend, &QPushButton::clicked, this, [this] { resend(); });
    row->addWidget(m_resend);
    row->addStretch(1);
    column->addLayout(row);
    column->addSpacing(20);

    m_continue = new AuthActionButton(s.continueE(), content);
    l10n::bindText(m_continue, &S::continueE);
    m_continue->setObjectName(QStringLiteral("otpContinue"));
    connect(m_continue, &AuthActionButton::activated, this, &VerifyEmail::continuePressed);
    // Return in the entry and the button share one handler; m_submitting makes it ignore the
    // second when both arrive.
    connect(m_entry, &OtpEntry::submitted, this, &VerifyEmail::continuePressed);
    column->addWidget(m_continue);

    QWidget::setTabOrder(m_entry, m_resend);
    QWidget::setTabOrder(m_resend, m_continue);
    return content;
}

void VerifyEmail::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_entry->setFocus(Qt::OtherFocusReason);
}

QString VerifyEmail::countdownText() const
{
    return m_resendAllowed ? S::current().youCanNowResendYourOtp() : S::current().resendOtpSeconds(int(m_remaining));
}

void VerifyEmail::refreshCountdown()
{
    m_countdown->setText(countdownText());
    m_resend->setVisible(m_resendAllowed);
}

QCoro::Task<void> VerifyEmail::loadOtpSettings()
{
    QPointer<VerifyEmail> self(this);
    // The overlay is tracked apart from the screen. It is dismissed before the test of self, so
    // closing the screen during the fetch does not leave it showing.
    QPointer<ui::LoadingOverlay> overlay(m_context.overlay);
    if (overlay)
        overlay->show(S::current().loadingOtpSetting());
    const std::optional<OtpSettingsModel> settings = co_await OtpSettingsRepo().fetchOtpSettings();
    if (overlay)
        overlay->dismiss();
    if (!self)
        co_return;
    // With no answer, or an answer without a wait, m_remaining keeps its value, which on the first
    // load is kDefaultWaitSeconds.
    if (settings) {
        if (const std::optional<qint64> wait = settings->waitSeconds())
            self->m_remaining = *wait;
    }
    self->startTimer();
}

void VerifyEmail::startTimer()
{
    // This has to be cleared before refreshCountdown, which takes both the text and the visibility
    // of the link from it.
    m_resendAllowed = false;
    m_timer->stop();
    refreshCountdown();
    m_timer->start(std::chrono::seconds(1));
}

void VerifyEmail::tick()
{
    // The test comes before the decrement, so the label also shows zero for one tick. From 2 the
    // ticks give 1, then 0, and the third one allows the resend.
    if (m_remaining < 1) {
        m_resendAllowed = true;
        m_timer->stop();
    } else {
        --m_remaining;
        m_timer->start(std::chrono::seconds(1));
    }
    refreshCountdown();
}

QCoro::Task<void> VerifyEmail::resend()
{
    // m_resendAllowed stays true until the next startTimer, so m_resending is what stops a second
    // click while the first request is running.
    if (m_resending || !m_resendAllowed || !m_context.session || !m_context.container)
        co_return;
    m_resending = true;
    QPointer<VerifyEmail> self(this);
    QPointer<ui::LoadingOverlay> overlay(m_context.overlay);
    if (overlay)
        overlay->show();
    const AccountReply reply = co_await SignUpRepo(*m_context.session, *m_context.container).resendOTP(m_email);
    if (!self) {
        if (overlay)
            overlay->dismiss();
        co_return;
    }
    self->m_resending = false;
    ui::TolvaneCustomSnackBar::show(self, reply.ok, reply.message);
    // On success loadOtpSettings takes over the overlay and dismisses it after its fetch. On
    // failure the count is left alone, so the link stays and can be pressed again.
    if (reply.ok)
        co_await self->loadOtpSettings();
    else if (overlay)
        overlay->dismiss();
}

void VerifyEmail::continuePressed()
{
    if (m_submitting)
        return;
    m_entry->clearFocus();
    // A rejected entry returns before m_submitting is set, so the user can correct the code and
    // submit again.
    if (!m_entry->validate())
        return;
    m_submitting = true;
    if (m_context.overlay)
        m_context.overlay->show();
    verify(m_entry->text());
}

QCoro::Task<void> VerifyEmail::verify(QString code)
{
    QPointer<VerifyEmail> self(this);
    QPointer<ui::LoadingOverlay> overlay(m_context.overlay);
    // These copies are made before the first wait, so the code after it can go on without the
    // screen. The AppContext is kept as a pointer and has to outlive the task.
    AppContext* context = &m_context;
    const AccountScreenHooks hooks = m_hooks;
    const QString email = m_email;

    if (m_passwordReset) {
        const AccountReply reply = co_await ForgotPassRepo().verifyOTPForgotPass(email, code);
        if (!account_widgets::showOutcome(self, overlay, reply.ok, reply.message)) {
            if (self)
                self->m_submitting = false;
            co_return;
        }
        if (navigation::Navigator* nav = authNavigatorFor(self, *context))
            nav->pushReplacement(makeSetNewPassword(*context, email));
        co_return;
    }

    VerifyOtpResult result;
    // Without a session or container no request is sent; the message goes through the same
    // showOutcome call as a server's answer.
    if (!context->session || !context->container)
        result.message = QString::fromUtf8("Error: no session is available");
    else
        result = co_await SignUpRepo(*context->session, *context->container).verifyOTP(email, code);
    if (!account_widgets::showOutcome(self, overlay, result.ok, result.message)) {
        if (self)
            self->m_submitting = false;
        co_return;
    }
    if (result.tokenStored) {
        if (navigation::Navigator* nav = authNavigatorFor(self, *context))
            nav->pushReplacement(makeProfileSetup(*context, hooks));
        co_return;
    }
    // The address is confirmed but no session came with it: the user signs in.
    if (navigation::Navigator* nav = context->rootNavigator) {
        // A failure to open sign-in is logged and m_submitting is released, so that Continue works
        // again on the screen that stayed.
        try {
            nav->replaceAll(QString::fromLatin1(kAccountSignInRoute));
        } catch (const std::exception& e) {
            qCWarning(lcVerifyEmail) << "Sign-in not opened:" << e.what();
            if (self)
                self->m_submitting = false;
        }
    }
}

} // namespace orvella
