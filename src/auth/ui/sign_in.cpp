/*
 * Builds the sign-in form and runs the log-in behind it. A press of the button or Return in the
 * password field reaches logInPressed(), which validates the fields, locks the form and shows the
 * overlay, then starts submit(). That coroutine asks LogInRepo and turns the outcome into a new
 * page, a one-time-code page or a message. The screen can be destroyed while submit() waits, so
 * the coroutine works on copies and guarded pointers, and m_busy keeps a second attempt out
 * meanwhile.
 */
#include "auth/ui/sign_in.h"

#include "auth/logic/log_in_repo.h"
#include "auth/ui/auth_action_button.h"
#include "auth/ui/auth_form_kit.h"
#include "auth/ui/auth_resources.h"
#include "auth/ui/auth_style.h"
#include "auth/ui/auth_text_field.h"
#include "auth/ui/auth_two_sided_frame.h"
#include "core/navigation/navigator.h"
#include "core/runtime/app_context.h"
#include "core/session/credential_checks.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/l10n/follow_language.h"
#include "core/l10n/s.h"
#include "core/widgets/validate_each.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

namespace orvella {

namespace {
Q_LOGGING_CATEGORY(lcSignIn, "orvella.auth.signin")
} // namespace

SignIn::SignIn(AppContext& context, AuthScreenHooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("SignIn"));
    auth_resources::ensureLoaded();
    auto* layout = ui::column(this, {0, 0, 0, 0});
    m_frame = new AuthTwoSidedFrame(QString::fromUtf8(kDescription), buildFormSide(), this);
    layout->addWidget(m_frame);
    connect(m_frame, &AuthTwoSidedFrame::wideChanged, this, &SignIn::setWide);
    // The signal covers later changes, this call the starting width. It has to follow
    // buildFormSide(), which creates the spacers and the button that setWide() dereferences.
    setWide(m_frame->isWide());
}

SignIn::~SignIn() = default;

QWidget* SignIn::buildFormSide()
{
    const S& s = S::of(this);
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("signInForm"));
    auto* column = ui::column(form, {0, 0, 0, 0}, 0);

    auto* title = authLabel(s.signIn(), authFont(32, 700), Qt::white, form);
    title->setObjectName(QStringLiteral("signInTitle"));
    l10n::bindText(title, &S::signIn);
    column->addWidget(title);
    column->addSpacing(10);
    auto* subtitle = authLabel(s.pleaseEnterYourDetails(), authFont(14, 400), auth_colors::white(0.7), form);
    subtitle->setObjectName(QStringLiteral("signInSubtitle"));
    l10n::bindText(subtitle, &S::pleaseEnterYourDetails);
    column->addWidget(subtitle);
    m_afterSubtitle = new QSpacerItem(0, 32, QSizePolicy::Minimum, QSizePolicy::Fixed);
    column->addSpacerItem(m_afterSubtitle);

    m_email = authEmailField(QStringLiteral("signInEmail"), form);
    column->addWidget(m_email);
    column->addSpacing(20);

    m_password = authPasswordField(QStringLiteral("signInPassword"), form);
    column->addWidget(m_password);
    column->addSpacing(8);

    auto* forgot = new QPushButton(s.forgotPassword(), form);
    forgot->setObjectName(QStringLiteral("signInForgotPassword"));
    l10n::bindText(forgot, &S::forgotPassword);
    forgot->setFlat(true);
    forgot->setCursor(Qt::PointingHandCursor);
    forgot->setFont(authFont(14, 700));
    forgot->setStyleSheet(QStringLiteral("QPushButton { color: #7FA7B8; background: transparent; border: none;"
                                         " padding: 6px 4px; }"
                                         "QPushButton:hover, QPushButton:focus { text-decoration: underline; }"));
    connect(forgot, &QPushButton::clicked, this, [this] {
        // While a log-in runs the link does nothing, so no page is pushed over a screen that
        // submit() may be about to replace.
        if (m_busy)
            return;
        if (auto* nav = authNavigatorFor(this, m_context)) {
            // Qt does not support exceptions leaving a slot, so a failed push ends in the log.
            try {
                nav->push(QString::fromLatin1(kForgotPasswordRoute));
            } catch (const std::exception& e) {
                qCWarning(lcSignIn) << "Forgot password not opened:" << e.what();
            }
        }
    });
    auto* forgotRow = new QHBoxLayout;
    forgotRow->addStretch(1);
    forgotRow->addWidget(forgot);
    column->addLayout(forgotRow);
    m_beforeButton = new QSpacerItem(0, 32, QSizePolicy::Minimum, QSizePolicy::Fixed);
    column->addSpacerItem(m_beforeButton);

    m_button = new AuthActionButton(s.logIn(), form);
    m_button->setObjectName(QStringLiteral("signInButton"));
    l10n::bindText(m_button, &S::logIn);
    connect(m_button, &AuthActionButton::activated, this, &SignIn::logInPressed);
    column->addWidget(m_button);

    // Keyboard: Return in the e-mail goes on to the password, Return in the password signs in.
    connect(m_email, &AuthTextField::submitted, this, [this] { m_password->lineEdit()->setFocus(Qt::TabFocusReason); });
    connect(m_password, &AuthTextField::submitted, this, &SignIn::logInPressed);
    // The inner line edits are chained, since they are what takes the focus. The calls run in
    // visiting order: e-mail, password, forgotten password, button.
    QWidget::setTabOrder(m_email->lineEdit(), m_password->lineEdit());
    QWidget::setTabOrder(m_password->lineEdit(), forgot);
    QWidget::setTabOrder(forgot, m_button);
    return form;
}

void SignIn::setWide(bool wide)
{
    const int gap = wide ? 32 : 24;
    m_afterSubtitle->changeSize(0, gap, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_beforeButton->changeSize(0, gap, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // changeSize() alone does not make a layout recompute; without invalidate() the old gaps would
    // stay until something else caused it.
    if (QWidget* form = m_button->parentWidget(); form && form->layout())
        form->layout()->invalidate();
}

void SignIn::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_busy)
        m_email->lineEdit()->setFocus(Qt::OtherFocusReason);
}

bool SignIn::isPasswordHidden() const
{
    return authTextHidden(m_password);
}

QString SignIn::validateEmail(const QString& text)
{
    return credential_checks::email(text);
}

QString SignIn::validatePassword(const QString& text)
{
    return credential_checks::password(text);
}

void SignIn::setBusy(bool busy)
{
    // The flag blocks logInPressed(), the forgotten-password link and the focus change in
    // showEvent(); the button is given the same state.
    m_busy = busy;
    m_button->setBusy(busy);
}

void SignIn::logInPressed()
{
    if (m_busy)
        return;
    if (!validateEach(m_email, m_password))
        return;
    // Locking comes before submit(), because the coroutine runs at once up to its first
    // suspension: a failure without any wait can reach setBusy(false) before submit() returns, and
    // a later setBusy(true) would then leave the form locked.
    setBusy(true);
    if (m_context.overlay)
        m_context.overlay->show();
    // The returned task is dropped; a QCoro task goes on running without its handle.
    submit(m_email->text(), m_password->text());
}

// The arguments are taken by value so that the coroutine frame owns them; references could dangle
// after the first wait.
QCoro::Task<void> SignIn::submit(QString email, QString password)
{
    // Everything used after the await is taken now: the screen may be gone by then.
    QPointer<SignIn> self(this);
    QPointer<ui::LoadingOverlay> overlay(m_context.overlay);
    QPointer<navigation::Navigator> navigator(authNavigatorFor(this, m_context));
    // Copied because m_hooks is gone once the screen is.
    const AuthScreenHooks hooks = m_hooks;
    Session* session = m_context.session;
    state::ProviderContainer* container = m_context.container;

    LogInOutcome outcome;
    if (!session || !container) {
        outcome.message = QStringLiteral("Error: no session is available");
    } else {
        try {
            // The temporary LogInRepo lives in the coroutine frame until this whole expression
            // ends, so it outlasts the wait.
            outcome = co_await LogInRepo(*session, *container).logIn(email, password);
        } catch (const std::exception& e) {
            // An exception becomes an ordinary failed outcome, so the overlay is still dismissed
            // and the form unlocked below.
            outcome = LogInOutcome{LogInOutcome::Kind::Failed, true, QStringLiteral("Error: ") + QString::fromUtf8(e.what())};
        }
    }
    if (overlay)
        overlay->dismiss();

    switch (outcome.kind) {
    case LogInOutcome::Kind::SignedIn:
        if (self && navigator) {
            try {
                // An account with its business set up goes to the home route; otherwise the page
                // comes from the profileSetup hook, or from authStandInPage() when that hook is
                // empty.
                if (outcome.businessSetUp)
                    navigator->pushReplacement(QString::fromLatin1(kPosHomeRoute));
                else
                    navigator->pushReplacement(hooks.profileSetup ? hooks.profileSetup()
                                                                  : authStandInPage(QStringLiteral("ProfileSetup")));
            } catch (const std::exception& e) {
                qCWarning(lcSignIn) << "Next screen after sign-in not opened:" << e.what();
            }
        }
        if (overlay)
            overlay->showSuccess(S::current().done());
        co_return;

    case LogInOutcome::Kind::OtpRequested: {
        if (!self || !navigator) {
            if (overlay)
                overlay->showSuccess(S::current().done());
            co_return;
        }
        ui::TolvaneCustomSnackBar::show(self, true, outcome.message);
        QWidget* page = hooks.verifyEmail ? hooks.verifyEmail(email) : authStandInPage(QStringLiteral("VerifyEmail"));
        auto closed = navigator->push(page, navigation::RouteSettings{QStringLiteral("VerifyEmail"), email});
        // Shown before the wait below, which lasts as long as the pushed page is open.
        if (overlay)
            overlay->showSuccess(S::current().done());
        // The form stays busy during this wait, and self is tested again afterwards because the
        // screen may have been destroyed in the meantime.
        co_await std::move(closed);
        // Back from the one-time-code screen without a session: the form is usable again.
        if (self)
            self->setBusy(false);
        co_return;
    }

    case LogInOutcome::Kind::Failed:
        // The snack bar needs a living screen; without one the overlay, if it is still there,
        // carries the message.
        if (self) {
            ui::TolvaneCustomSnackBar::show(self, false, outcome.message);
            self->setBusy(false);
        } else if (overlay) {
            overlay->showError(outcome.message);
        }
        co_return;
    }
}

} // namespace orvella
