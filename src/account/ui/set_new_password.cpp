/*
 * Takes a new password twice and sends it, with the e-mail given at construction, to
 * ForgotPassRepo. The two fields check the input, savePressed starts a save only when both pass,
 * and the save coroutine waits for the reply and then either reopens the form for another try or
 * pops the screen. The flag m_submitting ties these together: while it is set, a further save is
 * dropped and showing the screen leaves the focus alone.
 */
#include "account/ui/set_new_password.h"

#include "account/logic/forgot_pass_repo.h"
#include "account/ui/account_widgets.h"
#include "account/ui/sign_up_screen.h"
#include "auth/ui/auth_action_button.h"
#include "auth/ui/auth_form_kit.h"
#include "auth/ui/auth_single_card_frame.h"
#include "core/navigation/navigator.h"
#include "core/runtime/app_context.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "core/widgets/gradient_text_field.h"
#include "core/l10n/follow_language.h"
#include "core/l10n/s.h"
#include "core/widgets/validate_each.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace orvella {

SetNewPassword::SetNewPassword(AppContext& context, QString email, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_email(std::move(email))
{
    setObjectName(QStringLiteral("SetNewPassword"));
    setAttribute(Qt::WA_TranslucentBackground);
    account_widgets::fillPage(this, new AuthSingleCardFrame(buildContent()), context);
}

SetNewPassword::~SetNewPassword() = default;

QWidget* SetNewPassword::buildContent()
{
    const S& s = S::of(this);
    auto* content = new QWidget;
    auto* column = ui::column(content, {0, 0, 0, 0}, 0);

    auto* title = authLabel(s.setUpNewPassword(), account_widgets::pixelFont(24, 700), QColor(0x1A, 0x2A, 0x31), content);
    l10n::bindText(title, &S::setUpNewPassword);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addSpacing(8);
    auto* line = authLabel(s.resetPassword(), account_widgets::pixelFont(14, 400), QColor(0x75, 0x75, 0x75), content);
    l10n::bindText(line, &S::resetPassword);
    line->setAlignment(Qt::AlignCenter);
    column->addWidget(line);
    column->addSpacing(24);

    // The rule is the static check SignUpScreen offers, so no sign-up screen has to exist for it.
    m_new = account_widgets::passwordField(s.newPassword(), QStringLiteral("newPassword"), &SignUpScreen::validatePassword,
                                           content);
    l10n::followLanguage(m_new, [field = m_new] { field->setLabel(S().newPassword()); });
    column->addWidget(m_new);
    column->addSpacing(16);

    // Made after m_new, because the matching check is handed that pointer and would get null
    // before it.
    m_confirm = account_widgets::passwordField(s.confirmPassword(), QStringLiteral("confirmPassword"),
                                               account_widgets::matchingPassword(m_new), content);
    l10n::followLanguage(m_confirm, [field = m_confirm] { field->setLabel(S().confirmPassword()); });
    column->addWidget(m_confirm);
    column->addSpacing(24);

    m_save = new AuthActionButton(s.save(), content);
    l10n::bindText(m_save, &S::save);
    m_save->setObjectName(QStringLiteral("setNewPasswordSave"));
    connect(m_save, &AuthActionButton::activated, this, &SetNewPassword::savePressed);
    column->addWidget(m_save);

    // QLineEdit selects its whole text when the focus comes with the Tab reason, so typing
    // replaces an earlier entry.
    connect(m_new->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { m_confirm->lineEdit()->setFocus(Qt::TabFocusReason); });
    connect(m_confirm->lineEdit(), &QLineEdit::returnPressed, this, &SetNewPassword::savePressed);
    QWidget::setTabOrder(m_new->lineEdit(), m_confirm->lineEdit());
    QWidget::setTabOrder(m_confirm->lineEdit(), m_save);
    return content;
}

void SetNewPassword::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_submitting)
        m_new->lineEdit()->setFocus(Qt::OtherFocusReason);
}

void SetNewPassword::savePressed()
{
    // The button and Return in the second field both lead here, so a quick second press must not
    // send a second request.
    if (m_submitting)
        return;
    if (!validateEach(m_new, m_confirm))
        return;
    m_submitting = true;
    if (m_context.overlay)
        m_context.overlay->show();
    // The task is dropped on purpose: a QCoro task starts at once and runs on without its handle.
    // The password goes by value, so the coroutine keeps its own copy.
    save(m_confirm->text());
}

QCoro::Task<void> SetNewPassword::save(QString password)
{
    // The screen or the overlay can be deleted during the wait. Both are held by QPointer, which
    // turns null then, and the context address is copied out so that nothing after the wait reads
    // a member through a dead screen.
    QPointer<SetNewPassword> self(this);
    QPointer<ui::LoadingOverlay> overlay(m_context.overlay);
    AppContext* context = &m_context;
    const AccountReply reply = co_await ForgotPassRepo().resetPass(m_email, password);
    if (!account_widgets::showOutcome(self, overlay, reply.ok, reply.message)) {
        if (self)
            self->m_submitting = false;
        co_return;
    }
    // On success m_submitting stays set, so no second save can start while the screen closes.
    if (navigation::Navigator* nav = authNavigatorFor(self, *context))
        nav->pop();
}

} // namespace orvella
