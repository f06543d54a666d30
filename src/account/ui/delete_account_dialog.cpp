/*
 * Builds the card that asks for a password and a ticked consent, and runs the account deletion
 * behind it. A press of Delete passes a local check first, then a coroutine sends the request and
 * waits for the reply. A refusal leaves the dialog open for another try; a success closes the
 * dialog and only then ends the local session. The card can be destroyed during a wait, so the
 * coroutine goes on through guarded pointers and locals, not members. The two free functions at
 * the end put the card into an overlay and open it.
 */
#include "account/ui/delete_account_dialog.h"

#include "account/logic/delete_account_repository.h"
#include "account/ui/account_widgets.h"
#include "auth/ui/auth_form_kit.h"
#include "core/runtime/app_context.h"
#include "core/session/session_context.h"
#include "core/ui/layout_kit.h"
#include "core/ui/style_kit.h"
#include "core/ui/loading_overlay.h"
#include "core/widgets/overlay_dialog.h"
#include "core/l10n/follow_language.h"
#include "core/l10n/s.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvella {

namespace {

Q_LOGGING_CATEGORY(lcDeleteDialog, "orvella.account.delete")


} // namespace

DeleteAccountDialog::DeleteAccountDialog(AppContext& context, OverlayDialog* dialog, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_dialog(dialog)
{
    setObjectName(QStringLiteral("deleteAccountDialog"));
    setAttribute(Qt::WA_TranslucentBackground);
    const S& s = S::of(this);
    auto* column = ui::column(this, {24, 22, 24, 18}, 12);
    auto* title = authLabel(s.deleteAcc(), account_widgets::pixelFont(20, 700), QColor(0x1A, 0x2A, 0x31), this);
    l10n::bindText(title, &S::deleteAcc);
    title->setObjectName(QStringLiteral("deleteTitle"));
    column->addWidget(title);

    auto* scroll = ui::scrollArea(this);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    auto* content = new QWidget;
    auto* contentColumn = ui::column(content, {0, 0, 0, 0}, 10);
    auto* details = authLabel(s.deleteDialogDetails(), account_widgets::pixelFont(14, 400), QColor(0x4D, 0x4D, 0x4D), content);
    l10n::bindText(details, &S::deleteDialogDetails);
    contentColumn->addWidget(details);

    m_password = new QLineEdit(content);
    m_password->setObjectName(QStringLiteral("deletePassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setPlaceholderText(s.enterYourPassword());
    l10n::bindPlaceholder(m_password, &S::enterYourPassword);
    m_password->setMinimumHeight(44);
    m_password->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #9AAEB9; border-radius: 8px;"
                                             " padding: 4px 12px; background: white; color: #1A1A1A; }"
                                             "QLineEdit:focus { border: 2px solid #0077A3; }"));
    contentColumn->addWidget(m_password);
    m_error = authLabel(QString(), account_widgets::pixelFont(12, 400), QColor(0xC6, 0x28, 0x28), content);
    m_error->setObjectName(QStringLiteral("deletePasswordError"));
    // Hidden until a check fails, and a hidden label takes no room in the column.
    m_error->hide();
    contentColumn->addWidget(m_error);

    m_consent = new QCheckBox(s.iAgreeDeleteMyAccountPermanent(), content);
    l10n::bindText(m_consent, &S::iAgreeDeleteMyAccountPermanent);
    m_consent->setObjectName(QStringLiteral("deleteConsent"));
    contentColumn->addWidget(m_consent);
    scroll->setWidget(content);
    // Has to follow setWidget, which turns the content's background fill on; set earlier, it would
    // be undone and the card's painted face covered.
    content->setAutoFillBackground(false);
    column->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(s.cancel(), this);
    l10n::bindText(cancel, &S::cancel);
    cancel->setObjectName(QStringLiteral("deleteCancel"));
    cancel->setFlat(true);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setStyleSheet(QStringLiteral("QPushButton { color: #243642; padding: 8px 16px; border: none;"
                                         " font-weight: 600; } QPushButton:focus { text-decoration: underline; }"));
    buttons->addWidget(cancel);
    m_delete = new QPushButton(s.delete_(), this);
    l10n::bindText(m_delete, &S::delete_);
    m_delete->setObjectName(QStringLiteral("deleteConfirm"));
    // Matches the unticked box. The toggled signal comes only on a change, so the first state must
    // be set by hand.
    m_delete->setEnabled(false);
    m_delete->setCursor(Qt::PointingHandCursor);
    m_delete->setStyleSheet(QStringLiteral("QPushButton { background: #1A2A31; color: white; border: none;"
                                           " border-radius: 8px; padding: 8px 20px; font-weight: 600; }"
                                           "QPushButton:disabled { background: #B8C2C8; }"
                                           "QPushButton:focus { background: #335363; }"));
    buttons->addWidget(m_delete);
    column->addLayout(buttons);

    connect(m_consent, &QCheckBox::toggled, m_delete, &QPushButton::setEnabled);
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (m_dialog)
            m_dialog->done(false);
    });
    connect(m_delete, &QPushButton::clicked, this, &DeleteAccountDialog::deletePressed);
    // Return in the password field doesn't go through the button, so the button's enabled state is
    // tested here.
    connect(m_password, &QLineEdit::returnPressed, this, [this] {
        if (m_delete->isEnabled())
            deletePressed();
    });
    QWidget::setTabOrder(m_password, m_consent);
    QWidget::setTabOrder(m_consent, cancel);
    QWidget::setTabOrder(cancel, m_delete);
}

QSize DeleteAccountDialog::sizeHint() const
{
    // The width is fixed and the height is the layout's hint plus 80: a hint of 300 gives a card
    // of 420 x 380.
    return {420, layout()->sizeHint().height() + 80};
}

void DeleteAccountDialog::paintEvent(QPaintEvent*)
{
    ui::paintRoundedFace(this, 20, Qt::white);
}

// Empty text is tested first so that it gets its own message rather than the one about length. The
// text isn't trimmed, and "abcde" (5) fails while "abcdef" (6) passes. A character outside the
// basic plane counts as two, so three emoji of that kind also reach 6.
QString DeleteAccountDialog::validatePassword(const QString& text)
{
    if (text.isEmpty())
        return S::current().passwordIsRequired();
    if (text.size() < 6) // UTF-16 code units
        return S::current().passwordMust6Character();
    return {};
}

// The way in for both the button and Return. The label is written on each check that gets this
// far, so a password that passes also clears and hides the message of an earlier failure. Nothing
// is sent without a session.
void DeleteAccountDialog::deletePressed()
{
    if (m_busy || !m_consent->isChecked())
        return;
    const QString message = validatePassword(m_password->text());
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
    if (!message.isEmpty() || !m_context.session)
        return;
    deleteAccount(m_password->text());
}

// Takes the password by value, because the coroutine's frame must own it across the wait. After
// the first co_await no member may be touched without testing self: the card may be gone by then.
QCoro::Task<void> DeleteAccountDialog::deleteAccount(QString password)
{
    // Set before the first suspension, so a second press during the request returns at once in
    // deletePressed.
    m_busy = true;
    QPointer<DeleteAccountDialog> self(this);
    QPointer<OverlayDialog> dialog(m_dialog);
    QPointer<ui::LoadingOverlay> overlay(m_context.overlay);
    // A plain pointer, so the context has to outlive the request. It is used instead of m_context
    // because reading the member would need a living card.
    AppContext* context = &m_context;
    if (overlay)
        overlay->show();
    // The temporary repository lives until the end of this full expression, which includes the
    // wait.
    const AccountReply reply = co_await DeleteAccountRepository(*context->session).deleteAccount(password);
    if (overlay) {
        if (reply.ok)
            overlay->showSuccess(reply.message);
        else
            overlay->showError(reply.message);
    }
    if (!reply.ok) {
        // Only a refusal clears the flag. After a success the dialog closes and the card takes no
        // more presses.
        if (self)
            self->m_busy = false;
        co_return;
    }
    // Closing comes before the sign-out. It may take the card with it, so the lines below use only
    // context.
    if (dialog)
        dialog->done(true);
    // The account is gone: the local session goes with it. The server has nothing to sign out.
    if (context->sessionContext) {
        try {
            co_await context->sessionContext->signOut();
        } catch (const std::exception& e) {
            // The deletion is already confirmed here, so a failed sign-out is logged and doesn't
            // turn the result into an error.
            qCWarning(lcDeleteDialog) << "Sign-out after the deletion failed:" << e.what();
        }
    }
}

void showDeleteAccountDialog(QWidget* over, AppContext& context)
{
    if (!over)
        return;
    auto* dialog = new OverlayDialog(over, true);
    // The card gets the dialog's pointer as well as being its content, so that Cancel and a
    // confirmed deletion can close it.
    dialog->setContent(new DeleteAccountDialog(context, dialog));
    dialog->open();
}

void showDeleteAccountDialog(QWidget* context)
{
    if (AppContext* app = AppContext::of(context))
        showDeleteAccountDialog(context, *app);
    else
        qCWarning(lcDeleteDialog) << "No application context around the widget: the deletion dialog is not shown";
}

} // namespace orvella
