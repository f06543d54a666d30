/*
 * Collects name, e-mail and password, sends them through SignUpRepo and moves to the next screen
 * according to the kind of result. Input passes from the fields through submitPressed, which
 * checks it and marks the screen busy, to the submit coroutine, which waits for the reply. The
 * busy state spans that whole path: it blocks a second submit, leaving for sign-in and the focus
 * change on show. It is lowered again only where the user stays on the form.
 */
#include "account/ui/sign_up_screen.h"

#include "account/logic/sign_up_repo.h"
#include "account/ui/account_resources.h"
#include "account/ui/account_screens.h"
#include "account/ui/account_widgets.h"
#include "account/ui/check_email_dialog.h"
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

#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvella {

namespace {
Q_LOGGING_CATEGORY(lcSignUpScreen, "orvella.account.signup")
}

SignUpScreen::SignUpScreen(AppContext& context, AccountScreenHooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("SignUpScreen"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Runs before buildForm, which asks for the fonts and lays out text with them.
    auth_resources::ensureLoaded();
    auto* layout = ui::column(this, {0, 0, 0, 0});
    auto* frame = new AuthTwoSidedFrame(QString::fromUtf8(kDescription), buildForm(), this);
    layout->addWidget(frame);
}

SignUpScreen::~SignUpScreen() = default;

// Builds the column from top to bottom and fills the field pointers and m_button, which showEvent,
// setBusy and submitPressed use without a null check. The constructor therefore has to call it
// before the screen can be shown.
QWidget* SignUpScreen::buildForm()
{
    const S& s = S::of(this);
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("signUpForm"));
    form->setAttribute(Qt::WA_TranslucentBackground);
    auto* column = ui::column(form, {0, 0, 0, 0}, 0);

    auto* title = authLabel(s.signUp(), authFont(32, 700), Qt::white, form);
    l10n::bindText(title, &S::signUp);
    title->setObjectName(QStringLiteral("signUpTitle"));
    column->addWidget(title);
    column->addSpacing(10);
    auto* subtitle = authLabel(s.createAFreeAccount(), authFont(14, 400), auth_colors::white(0.7), form);
    l10n::bindText(subtitle, &S::createAFreeAccount);
    subtitle->setObjectName(QStringLiteral("signUpSubtitle"));
    column->addWidget(subtitle);
    column->addSpacing(28);

    m_name = new AuthTextField(authInputDecoration(account_resources::iconPath(QStringLiteral("person")), s.fullName()), form);
    l10n::followLanguage(m_name, [field = m_name] { field->setLabel(S().fullName()); });
    m_name->setObjectName(QStringLiteral("signUpNameField"));
    m_name->lineEdit()->setObjectName(QStringLiteral("signUpName"));
    m_name->setValidator(&SignUpScreen::validateName);
    column->addWidget(m_name);
    column->addSpacing(18);

    m_email = authEmailField(QStringLiteral("signUpEmail"), form);
    column->addWidget(m_email);
    column->addSpacing(18);

    m_password = authPasswordField(QStringLiteral("signUpPassword"), form, account_widgets::kEyeOnDarkFrame);
    column->addWidget(m_password);
    column->addSpacing(28);

    m_button = new AuthActionButton(s.signUp(), form);
    l10n::bindText(m_button, &S::signUp);
    m_button->setObjectName(QStringLiteral("signUpButton"));
    connect(m_button, &AuthActionButton::activated, this, &SignUpScreen::submitPressed);
    column->addWidget(m_button);
    column->addSpacing(14);

    // "Already have an account?  Sign in", the second part bold in the accent colour.
    auto* link = new QPushButton(form);
    link->setObjectName(QStringLiteral("signUpSignInLink"));
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; padding: 4px; }"
                                       "QPushButton:focus { text-decoration: underline; }"));
    // A QPushButton draws its text in one style, so a rich-text label laid over the empty button
    // carries the two colours and weights.
    auto* linkText = new QLabel(link);
    linkText->setTextFormat(Qt::RichText);
    // The translations are escaped because they land in markup: "A & B" goes in as "A &amp; B".
    // Both go in with one arg call, which fills the places in a single pass, so a "%2" inside the
    // first text would not be replaced.
    l10n::followLanguage(linkText, [linkText] {
        linkText->setText(QStringLiteral("<span style=\"color: rgba(255,255,255,0.8);\">%1 </span>"
                                         "<span style=\"color: #7FA7B8; font-weight: 700;\">%2</span>")
                              .arg(S().alreadyHaveAnAccount().toHtmlEscaped(), S().signIn().toHtmlEscaped()));
    });
    linkText->setObjectName(QStringLiteral("signUpSignInText"));
    linkText->setFont(authFont(14, 500));
    // Clicks fall through the label to the button below, which emits clicked and shows the hand
    // cursor.
    linkText->setAttribute(Qt::WA_TransparentForMouseEvents);
    linkText->setAlignment(Qt::AlignCenter);
    auto* linkLayout = ui::column(link, {0, 0, 0, 0});
    linkLayout->addWidget(linkText);
    // The button's own size hint comes from its empty text and takes no account of the label, so
    // the height is set by hand. It is measured after the font is set, since the hint depends on
    // it: a label 20 pixels high gives a button of at least 30.
    link->setMinimumHeight(linkText->sizeHint().height() + 10);
    connect(link, &QPushButton::clicked, this, &SignUpScreen::closeScreen);
    column->addWidget(link);

    // Keyboard: Return goes on from field to field and submits in the password.
    connect(m_name, &AuthTextField::submitted, this, [this] { m_email->lineEdit()->setFocus(Qt::TabFocusReason); });
    connect(m_email, &AuthTextField::submitted, this, [this] { m_password->lineEdit()->setFocus(Qt::TabFocusReason); });
    connect(m_password, &AuthTextField::submitted, this, &SignUpScreen::submitPressed);
    // The pairs are chained in order, each starting where the one before ended, so that Tab runs
    // through name, e-mail, password, button and link.
    QWidget::setTabOrder(m_name->lineEdit(), m_email->lineEdit());
    QWidget::setTabOrder(m_email->lineEdit(), m_password->lineEdit());
    QWidget::setTabOrder(m_password->lineEdit(), m_button);
    QWidget::setTabOrder(m_button, link);
    return form;
}

// Also runs when the screen is shown again after being hidden. During a submit the focus stays
// where it is.
void SignUpScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_busy)
        m_name->lineEdit()->setFocus(Qt::OtherFocusReason);
}

// An empty result means the name is accepted; otherwise the result is the message, in the language
// current at the time of the check.
QString SignUpScreen::validateName(const QString& text)
{
    return text.isEmpty() ? S::current().nameCanNotBeEmpty() : QString();
}

QString SignUpScreen::validateEmail(const QString& text)
{
    return credential_checks::email(text);
}

// Static, so it serves as a plain validator elsewhere too: SetNewPassword gives it to its first
// field.
QString SignUpScreen::validatePassword(const QString& text)
{
    return credential_checks::password(text);
}

bool SignUpScreen::isPasswordHidden() const
{
    return authTextHidden(m_password);
}

// Keeps the flag and the button's look in step, so changes to m_busy should go through here.
void SignUpScreen::setBusy(bool busy)
{
    m_busy = busy;
    m_button->setBusy(busy);
}

void SignUpScreen::closeScreen()
{
    // Opened as the only page: sign-in takes its place.
    if (!m_busy)
        account_widgets::leaveForSignIn(this, m_context, lcSignUpScreen());
}

void SignUpScreen::submitPressed()
{
    // Return in the password field arrives here without passing the button, so the flag has to be
    // tested here as well.
    if (m_busy)
        return;
    if (!validateEach(m_name, m_email, m_password))
        return;
    setBusy(true);
    if (m_context.overlay)
        m_context.overlay->show();
    // The texts are copied into the coroutine, so later edits or the loss of the fields do not
    // change what is sent.
    submit(m_email->text(), m_name->text(), m_password->text());
}

QCoro::Task<void> SignUpScreen::submit(QString email, QString name, QString password)
{
    // Everything needed after the wait is taken now, because the screen may be gone by then:
    // guarded pointers for the screen and overlay, the context address, and a copy of the hooks
    // for the next screen.
    QPointer<SignUpScreen> self(this);
    QPointer<ui::LoadingOverlay> overlay(m_context.overlay);
    AppContext* context = &m_context;
    const AccountScreenHooks hooks = m_hooks;

    // Without a session or container no request is made. Only the message is set then, so the kind
    // keeps the default of SignUpResult and goes through the same switch below.
    SignUpResult result;
    if (!context->session || !context->container)
        result.message = QString::fromUtf8("Error: no session is available");
    else
        result = co_await SignUpRepo(*context->session, *context->container).signUp(email, name, password);
    // Dismissed before the check on the screen: the overlay belongs to the context, and returning
    // first would leave it up after the screen had been deleted.
    if (overlay)
        overlay->dismiss();
    if (!self)
        co_return;

    switch (result.kind) {
    case SignUpResult::Kind::Failed:
        ui::TolvaneCustomSnackBar::show(self, false, result.message);
        self->setBusy(false);
        co_return;
    // The account is already signed in, so the profile form replaces this screen instead of going
    // on top of it. Busy stays set, which keeps the outgoing form from submitting again.
    case SignUpResult::Kind::SignedIn:
        ui::TolvaneCustomSnackBar::show(self, true, result.message);
        if (navigation::Navigator* nav = authNavigatorFor(self, *context))
            nav->pushReplacement(makeProfileSetup(*context, hooks));
        co_return;
    case SignUpResult::Kind::VerifyEmail:
        break;
    }

    ui::TolvaneCustomSnackBar::show(self, true, result.message);
    // The screen is tested after the wait, as it may be deleted while the dialog is open. Busy is
    // lowered only on a false answer with the screen still alive, which lets the user submit
    // again; on true it stays set.
    if (!co_await openCodeScreenAfterCheck(self, *context, email, false, hooks) && self)
        self->setBusy(false);
}

} // namespace orvella
