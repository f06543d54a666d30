/*
 * Shows the form that asks for an e-mail address and has a reset code sent to it. Continue and
 * Return both lead to one check, which marks the screen busy and starts a coroutine; that sends
 * the address, reports the outcome and goes on to the code screen. The busy flag ties the parts
 * together: while it is set, a second send, leaving the screen and taking the focus are all held
 * back. It is cleared on each path that leaves this screen in use.
 */
#include "account/ui/forgot_password.h"

#include "account/logic/forgot_pass_repo.h"
#include "account/ui/account_resources.h"
#include "account/ui/account_widgets.h"
#include "account/ui/check_email_dialog.h"
#include "account/ui/sign_up_screen.h"
#include "auth/ui/auth_action_button.h"
#include "auth/ui/auth_form_kit.h"
#include "auth/ui/auth_input_decoration.h"
#include "auth/ui/auth_resources.h"
#include "auth/ui/auth_style.h"
#include "auth/ui/auth_text_field.h"
#include "auth/ui/auth_two_sided_frame.h"
#include "core/runtime/app_context.h"
#include "core/ui/flat_icon_button.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "core/l10n/follow_language.h"
#include "core/l10n/s.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella {

namespace {
Q_LOGGING_CATEGORY(lcForgotScreen, "orvella.account.reset")
}

ForgotPassword::ForgotPassword(AppContext& context, AccountScreenHooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("ForgotPassword"));
    setAttribute(Qt::WA_TranslucentBackground);
    auth_resources::ensureLoaded();
    auto* layout = ui::column(this, {0, 0, 0, 0});
    // buildForm also sets m_email and m_button, which the other methods use without a null test,
    // so it has to run in the constructor.
    layout->addWidget(new AuthTwoSidedFrame(QString::fromUtf8(kDescription), buildForm(), this));
}

ForgotPassword::~ForgotPassword() = default;

QWidget* ForgotPassword::buildForm()
{
    const S& s = S::of(this);
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("forgotForm"));
    form->setAttribute(Qt::WA_TranslucentBackground);
    auto* column = ui::column(form, {0, 0, 0, 0}, 0);

    auto* heading = ui::row(nullptr, 6);
    auto* back = ui::flatIconButton(QIcon(account_resources::iconPath(QStringLiteral("back"))),
                                    QStringLiteral("forgotBack"), form, 22);
    back->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 4px; }"));
    connect(back, &QToolButton::clicked, this, &ForgotPassword::closeScreen);
    heading->addWidget(back);
    auto* title = authLabel(s.forgotPassword(), authFont(24, 700), Qt::white, form);
    l10n::bindText(title, &S::forgotPassword);
    title->setObjectName(QStringLiteral("forgotTitle"));
    heading->addWidget(title, 1);
    column->addLayout(heading);
    column->addSpacing(10);
    auto* subtitle = authLabel(s.reset(), authFont(14, 400), auth_colors::white(0.7), form);
    l10n::bindText(subtitle, &S::reset);
    column->addWidget(subtitle);
    column->addSpacing(28);

    m_email = authEmailField(QStringLiteral("forgotEmail"), form);
    column->addWidget(m_email);
    column->addSpacing(28);

    m_button = new AuthActionButton(s.continueE(), form);
    l10n::bindText(m_button, &S::continueE);
    m_button->setObjectName(QStringLiteral("forgotContinue"));
    connect(m_button, &AuthActionButton::activated, this, &ForgotPassword::continuePressed);
    column->addWidget(m_button);
    column->addSpacing(10);

    auto* cancel = account_widgets::linkButton(s.cancel(), form);
    l10n::bindText(cancel, &S::cancel);
    cancel->setObjectName(QStringLiteral("forgotCancel"));
    connect(cancel, &QPushButton::clicked, this, &ForgotPassword::closeScreen);
    column->addWidget(cancel, 0, Qt::AlignHCenter);

    connect(m_email, &AuthTextField::submitted, this, &ForgotPassword::continuePressed);
    QWidget::setTabOrder(m_email->lineEdit(), m_button);
    QWidget::setTabOrder(m_button, cancel);
    // The back button stands first on the form but comes last in the tab order, after Cancel.
    QWidget::setTabOrder(cancel, back);
    return form;
}

void ForgotPassword::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // While a request runs, showing the screen again leaves the focus where it is.
    if (!m_busy)
        m_email->lineEdit()->setFocus(Qt::OtherFocusReason);
}

// Shared by the back button and Cancel. It does nothing while busy, so the user can't leave in the
// middle of a request.
void ForgotPassword::closeScreen()
{
    if (!m_busy)
        account_widgets::leaveForSignIn(this, m_context, lcForgotScreen());
}

// Keeps the flag and the button's look in step; change m_busy through here, not directly.
void ForgotPassword::setBusy(bool busy)
{
    m_busy = busy;
    m_button->setBusy(busy);
}

void ForgotPassword::continuePressed()
{
    // The busy test comes first, so a repeated Return during a request doesn't even run the
    // field's check again.
    if (m_busy || !m_email->validate())
        return;
    setBusy(true);
    if (m_context.overlay)
        m_context.overlay->show();
    send(m_email->text());
}

// The screen can go away during either wait. The address and the hooks are therefore copies in the
// coroutine's frame, the context is a plain pointer that must outlive the request, and self is
// tested before each use of the screen after a wait.
QCoro::Task<void> ForgotPassword::send(QString email)
{
    QPointer<ForgotPassword> self(this);
    QPointer<ui::LoadingOverlay> overlay(m_context.overlay);
    AppContext* context = &m_context;
    const AccountScreenHooks hooks = m_hooks;

    const AccountReply reply = co_await ForgotPassRepo().forgotPass(email);
    if (!account_widgets::showOutcome(self, overlay, reply.ok, reply.message)) {
        if (self)
            self->setBusy(false);
        co_return;
    }
    // The negation applies to the awaited result, and self is read after the wait, not before it.
    // True means "Got It" was pressed and the flow has moved on, so the flag stays set; false with
    // the screen still there makes it usable again.
    if (!co_await openCodeScreenAfterCheck(self, *context, email, true, hooks) && self)
        self->setBusy(false);
}

} // namespace orvella
