/*
 * Builds the change-password page and runs its one request. The save button and Return in the last
 * field both lead to savePressed, which validates the fields, sets m_busy and starts the coroutine
 * save. That waits for the answer and then either clears m_busy for another try or pops the page.
 * buildBody runs in the constructor and sets the widget members, so the event handlers use them
 * without a null check.
 */
#include "account/ui/change_password_screen.h"

#include "account/logic/change_pass_repo.h"
#include "account/ui/account_resources.h"
#include "account/ui/account_widgets.h"
#include "account/ui/sign_up_screen.h"
#include "auth/ui/auth_background.h"
#include "auth/ui/auth_form_kit.h"
#include "core/navigation/navigator.h"
#include "core/runtime/app_context.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "core/widgets/gradient_text_field.h"
#include "core/widgets/rounded_card.h"
#include "core/l10n/follow_language.h"
#include "core/l10n/s.h"
#include "core/widgets/validate_each.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace orvella {

namespace {


// The room for the shadow is 14 below and 8 above because the shadow is shifted 6 down.
RoundedCard* card(QWidget* parent)
{
    auto* c = new RoundedCard(parent);
    c->setFill(Qt::white);
    c->setRadius(16);
    c->setShadowRoom(QMargins(10, 8, 10, 14));
    c->setShadows({BoxShadow{QColor(0, 0, 0, 22), 18, 0, QPointF(0, 6)}});
    return c;
}

} // namespace

ChangePasswordScreen::ChangePasswordScreen(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("ChangePasswordScreen"));
    setAttribute(Qt::WA_TranslucentBackground);
    account_resources::ensureLoaded();
    account_widgets::fillPage(this, buildBody(), context);
}

ChangePasswordScreen::~ChangePasswordScreen() = default;

// The tree has no parent while it is built; fillPage then puts the returned widget into the page.
QWidget* ChangePasswordScreen::buildBody()
{
    const S& s = S::of(this);
    auto* background = new AuthBackground(nullptr, 0, AuthBackground::Look::Mesh);
    auto* outer = ui::column(background, {16, 12, 16, 0}, 0);

    // The app bar: the title at the left in a rounded card, no back button.
    auto* barCard = card(background);
    auto* barLayout = ui::row(barCard, {28, 20, 28, 24});
    auto* title = authLabel(s.changePassword(), account_widgets::pixelFont(18, 700), QColor(0x1A, 0x2A, 0x31), barCard);
    l10n::bindText(title, &S::changePassword);
    title->setObjectName(QStringLiteral("changePasswordTitle"));
    barLayout->addWidget(title);
    outer->addWidget(barCard);

    auto* scroll = ui::scrollArea(background);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // The viewport must not paint a background of its own, or it would hide the mesh behind the
    // scroll area.
    scroll->viewport()->setAutoFillBackground(false);
    m_column = new QWidget;
    auto* column = ui::column(m_column, 12);

    auto* badge = new QWidget(m_column);
    badge->setFixedSize(72, 72);
    badge->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #3A5463,"
                                        " stop:1 #1A2A31); border-radius: 36px;"));
    auto* shield = new QSvgWidget(account_resources::iconPath(QStringLiteral("shield")), badge);
    // (72 - 32) / 2 = 20 centres the shield, and the badge's corner radius of 36, half its side,
    // makes it a circle.
    shield->setGeometry(20, 20, 32, 32);
    column->addWidget(badge, 0, Qt::AlignHCenter);
    auto* heading = authLabel(s.setUpNewPassword(), account_widgets::pixelFont(22, 700), QColor(0x1A, 0x2A, 0x31), m_column);
    l10n::bindText(heading, &S::setUpNewPassword);
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    auto* line = authLabel(QStringLiteral("Enhance your account security"), account_widgets::pixelFont(14, 400),
                                        QColor(0x5B, 0x67, 0x70), m_column);
    line->setAlignment(Qt::AlignCenter);
    column->addWidget(line);
    column->addSpacing(6);

    auto* fieldsCard = card(m_column);
    auto* fields = ui::column(fieldsCard, {34, 28, 34, 32}, 14);
    using account_widgets::passwordField;
    m_old = passwordField(s.oldPassword(), QStringLiteral("oldPassword"), [](const QString& text) {
        return text.isEmpty() ? S::current().oldPasswordCanNotBeEmpty() : QString();
    });
    m_new = passwordField(s.newPassword(), QStringLiteral("changeNewPassword"), &SignUpScreen::validatePassword);
    // m_new has to exist by now, since the check keeps its pointer and compares with its text at
    // each validation.
    m_confirm = passwordField(s.confirmPassword(), QStringLiteral("changeConfirmPassword"),
                              account_widgets::matchingPassword(m_new));
    for (GradientTextField* f : {m_old, m_new, m_confirm})
        fields->addWidget(f);
    // One callback tied to m_old relabels all three fields; they sit in the same card and are
    // destroyed together.
    l10n::followLanguage(m_old, [old = m_old, fresh = m_new, confirm = m_confirm] {
        old->setLabel(S().oldPassword());
        fresh->setLabel(S().newPassword());
        confirm->setLabel(S().confirmPassword());
    });
    column->addWidget(fieldsCard);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    auto* saveButton = new QPushButton(s.save(), m_column);
    l10n::bindText(saveButton, &S::save);
    saveButton->setObjectName(QStringLiteral("changePasswordSave"));
    saveButton->setFixedHeight(46);
    saveButton->setMinimumWidth(140);
    account_widgets::styleGradientButton(saveButton);
    connect(saveButton, &QPushButton::clicked, this, &ChangePasswordScreen::savePressed);
    buttonRow->addWidget(saveButton);
    column->addLayout(buttonRow);
    column->addStretch(1);
    scroll->setWidget(m_column);
    // This has to follow setWidget, which switches the widget's background fill on.
    m_column->setAutoFillBackground(false);
    outer->addWidget(scroll, 1);

    // Return walks from field to field and saves only in the last one. With the Tab reason a line
    // edit selects its text on focus, just as if Tab had been pressed.
    connect(m_old->lineEdit(), &QLineEdit::returnPressed, this, [this] { m_new->lineEdit()->setFocus(Qt::TabFocusReason); });
    connect(m_new->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { m_confirm->lineEdit()->setFocus(Qt::TabFocusReason); });
    connect(m_confirm->lineEdit(), &QLineEdit::returnPressed, this, &ChangePasswordScreen::savePressed);
    // Each call places the second widget right after the first, so the pairs must run from front
    // to back. The fields must already be in the card, because a tab order holds only within one
    // window.
    QWidget::setTabOrder(m_old->lineEdit(), m_new->lineEdit());
    QWidget::setTabOrder(m_new->lineEdit(), m_confirm->lineEdit());
    QWidget::setTabOrder(m_confirm->lineEdit(), saveButton);
    return background;
}

void ChangePasswordScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // 560 wide and centred when there is room for more than 1000, else 24 at the sides.
    const int available = width() - 32;
    // The 32 taken off above is the outer column's side margins, 16 each. A width of 1232 leaves
    // 1200, so each side gets (1200 - 560) / 2 = 320; a width of 1032 leaves exactly 1000 and
    // still gets 24.
    const int side = available > 1000 ? (available - 560) / 2 : 24;
    m_column->layout()->setContentsMargins(side, 24, side, 24);
}

void ChangePasswordScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Showing the page again during a request leaves the focus where it is.
    if (!m_busy)
        m_old->lineEdit()->setFocus(Qt::OtherFocusReason);
}

void ChangePasswordScreen::savePressed()
{
    // Return can arrive here again while a request runs; the flag keeps it to one request at a
    // time.
    if (m_busy)
        return;
    // Busy is set only after this test, so a refused entry leaves the form ready for another
    // press. Without a session nothing is sent.
    if (!validateEach(m_old, m_new, m_confirm) || !m_context.session)
        return;
    m_busy = true;
    if (m_context.overlay)
        m_context.overlay->show();
    // The new password comes first, in the order of save's parameters; both are QStrings, so a
    // swap would still compile. The returned task is dropped, as a QCoro task starts at once and
    // runs on without it.
    save(m_confirm->text(), m_old->text());
}

// The passwords are taken by value because the coroutine outlives the call that started it.
QCoro::Task<void> ChangePasswordScreen::save(QString newPassword, QString currentPassword)
{
    // The page and the overlay may be destroyed during the wait, so both are watched. The context
    // is fetched up front because m_context cannot be reached once the page is gone; the context
    // itself outlives the screens.
    QPointer<ChangePasswordScreen> self(this);
    QPointer<ui::LoadingOverlay> overlay(m_context.overlay);
    AppContext* context = &m_context;
    const AccountReply reply = co_await ChangePassRepo(*context->session).changePass(newPassword, currentPassword);
    if (!account_widgets::showOutcome(self, overlay, reply.ok, reply.message)) {
        // A false means a refusal or a vanished page, and only a page that is still there may be
        // unlocked. After a success m_busy stays set, so no second save can start while the page
        // is leaving.
        if (self)
            self->m_busy = false;
        co_return;
    }
    if (navigation::Navigator* nav = authNavigatorFor(self, *context))
        nav->pop();
}

} // namespace orvella
