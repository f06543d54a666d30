/*
 * Tells the user that a code was sent by e-mail and, once that is confirmed, opens the screen to
 * enter it. openCodeScreenAfterCheck awaits checkEmailForCodePupUp, which lays a blurred backdrop
 * and then a dialog with the CheckEmailDialog card over the window. The card's gotIt signal ends
 * the dialog with true; that value travels back through both coroutines and decides whether the
 * page is replaced.
 */
#include "account/ui/check_email_dialog.h"

#include "account/ui/account_screens.h"
#include "account/ui/account_widgets.h"
#include "account/ui/blurred_backdrop.h"
#include "auth/ui/auth_form_kit.h"
#include "core/navigation/navigator.h"
#include "core/ui/layout_kit.h"
#include "core/ui/style_kit.h"
#include "core/widgets/overlay_dialog.h"
#include "core/l10n/follow_language.h"
#include "core/l10n/s.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvella {

namespace {


// Keeps Escape (the back action) from closing a dialog that only its button may close.
class EscapeBlocker final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Qt sends ShortcutOverride before the key press, and accepting it keeps Escape from
        // firing a shortcut. Both event types are QKeyEvents, which makes the cast below valid.
        // Other keys pass through.
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                event->accept();
                return true;
            }
        }
        return false;
    }
};

} // namespace

CheckEmailDialog::CheckEmailDialog(const QString& email, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("checkEmailDialog"));
    setAttribute(Qt::WA_TranslucentBackground);
    const S& s = S::of(this);
    const QColor grey(0x75, 0x75, 0x75);
    auto* column = ui::column(this, {24, 28, 24, 24}, 10);

    auto* title = authLabel(s.verifyYourEmail(), account_widgets::pixelFont(20, 700), QColor(0x1A, 0x2A, 0x31), this);
    l10n::bindText(title, &S::verifyYourEmail);
    title->setObjectName(QStringLiteral("checkEmailTitle"));
    auto* sent = authLabel(s.weHaveSentAConfirmationEmailTo(), account_widgets::pixelFont(14, 400), grey, this);
    auto* address = authLabel(email, account_widgets::pixelFont(15, 700), QColor(0x1A, 0x2A, 0x31), this);
    address->setObjectName(QStringLiteral("checkEmailAddress"));
    auto* spam = authLabel(s.folder(), account_widgets::pixelFont(13, 400), grey, this);
    for (QLabel* l : std::initializer_list<QLabel*>{title, sent, address, spam}) {
        l->setAlignment(Qt::AlignCenter);
        column->addWidget(l);
    }
    // The sentences may wrap in the narrow card: give their lines room.
    l10n::followLanguage(spam, [sent, spam] {
        account_widgets::setSpacedText(sent, S().weHaveSentAConfirmationEmailTo().toHtmlEscaped());
        account_widgets::setSpacedText(spam, S().folder().toHtmlEscaped());
    });
    column->addSpacing(8);

    auto* button = new QPushButton(s.gotIt(), this);
    l10n::bindText(button, &S::gotIt);
    button->setObjectName(QStringLiteral("checkEmailGotIt"));
    button->setDefault(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(42);
    button->setStyleSheet(QStringLiteral("QPushButton { background: #243642; color: white; border: none;"
                                         " border-radius: 8px; padding: 8px 28px; font-weight: 600; }"
                                         "QPushButton:focus { background: #335363; }"));
    column->addWidget(button, 0, Qt::AlignHCenter);
    connect(button, &QPushButton::clicked, this, &CheckEmailDialog::gotIt);
}

QSize CheckEmailDialog::sizeHint() const
{
    // The labels wrap, so the height depends on the width and is asked for at 320. heightForWidth
    // gives -1 when the layout has no such dependence; the layout's own height is used then.
    return {320, heightForWidth(320) > 0 ? heightForWidth(320) : layout()->sizeHint().height()};
}

void CheckEmailDialog::paintEvent(QPaintEvent*)
{
    ui::paintRoundedFace(this, 16, Qt::white);
}

// Resolves to true when the button was pressed. A null context, or a dialog that ends without a
// value, gives false.
QCoro::Task<bool> checkEmailForCodePupUp(QWidget* context, QString email)
{
    if (!context)
        co_return false;
    // The backdrop comes before the dialog so that the dialog is neither in the blurred picture
    // nor beneath it.
    QPointer<BlurredBackdrop> backdrop(new BlurredBackdrop(context->window()));
    backdrop->show();
    backdrop->raise();
    QPointer<OverlayDialog> dialog(new OverlayDialog(context, false));
    dialog->setBarrierColor(QColor(0, 0, 0, 40));
    // The dialog is the blocker's parent and deletes it with itself.
    dialog->installEventFilter(new EscapeBlocker(dialog));
    auto* card = new CheckEmailDialog(email);
    QObject::connect(card, &CheckEmailDialog::gotIt, dialog, [d = dialog.data()] { d->done(true); });
    dialog->setContent(card);
    dialog->open();
    const QVariant result = co_await OverlayDialog::result(dialog);
    // If the window went away during the wait it took the backdrop along; the pointer is then null
    // and the delete does nothing.
    delete backdrop.data();
    co_return result.toBool();
}

// False means that the page is still there and the dialog ended without its button. True means
// that the code screen was opened or that the page or its navigator is gone, so the caller has
// nothing left to do. email and hooks are copies because they are used after the wait.
QCoro::Task<bool> openCodeScreenAfterCheck(QWidget* page, AppContext& context, QString email, bool passwordReset,
                                           AccountScreenHooks hooks)
{
    QPointer<QWidget> self(page);
    // The navigator is looked up while the page surely exists, then watched, as either may be
    // destroyed while the dialog is open.
    QPointer<navigation::Navigator> nav(authNavigatorFor(page, context));
    const bool gotIt = co_await checkEmailForCodePupUp(page, email);
    if (!self || !nav)
        co_return true;
    if (!gotIt)
        co_return false;
    // The code screen takes the page's place, so going back from it does not return to the form.
    // The address also travels in the route settings.
    nav->pushReplacement(makeVerifyEmail(context, email, passwordReset, hooks),
                         navigation::RouteSettings{QString::fromUtf8("VerifyEmail"), email});
    co_return true;
}

} // namespace orvella
