/*
 * Shows the start-up panel and steps through the start-up checks. After construction a deferred
 * callback runs initApp(), then checkUserValidity() probes for a connection and goes on to
 * nextPage(), which either calls leave() or shows the reason for staying. No connection leads to a
 * dialog whose closing starts checkUserValidity() again, as the retry button does. The checks
 * themselves live in SplashStartup, shared with the running coroutines so that it survives the
 * screen being destroyed during a wait.
 */
#include "auth/ui/splash_screen.h"

#include "auth/logic/splash_startup.h"
#include "auth/ui/auth_form_kit.h"
#include "auth/ui/auth_picture.h"
#include "auth/ui/auth_resources.h"
#include "auth/ui/auth_screen_hooks.h"
#include "auth/ui/auth_style.h"
#include "auth/ui/no_internet_dialog.h"
#include "core/navigation/frame_scheduler.h"
#include "core/navigation/navigator.h"
#include "core/platform/channels.h"
#include "core/platform/reachability.h"
#include "core/runtime/app_context.h"
#include "core/session/session_context.h"
#include "core/ui/app_theme.h"
#include "core/ui/layout_kit.h"
#include "core/ui/message_label.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/rounded_card.h"
#include "core/l10n/follow_language.h"
#include "core/l10n/s.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QLoggingCategory>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace orvella {

namespace {
Q_LOGGING_CATEGORY(lcSplash, "orvella.auth.splash")

std::shared_ptr<SplashStartup> makeStartup(AppContext& context, LanguageChangeProvider* languageChange)
{
    auto* reachability = context.service<Reachability>(QString::fromLatin1(channels::reachability));
    // A null result is how a missing service is reported; initApp() tests for it before the checks
    // use m_startup. languageChange is passed on without a test, since it may be null.
    if (!reachability || !context.session || !context.sessionContext)
        return nullptr;
    return std::make_shared<SplashStartup>(*reachability, *context.session, *context.sessionContext, languageChange);
}
// A line of the splash's status, named name: plain text, wrapped and centred, in font and colour.
QLabel* statusLine(const QString& name, const QFont& font, const QString& colour, QWidget* parent)
{
    auto* line = ui::messageLabel(name, parent);
    line->setFont(font);
    line->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour));
    return line;
}

} // namespace

SplashScreen::SplashScreen(AppContext& context, LanguageChangeProvider* languageChange, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_startup(makeStartup(context, languageChange))
{
    setObjectName(QStringLiteral("SplashScreen"));
    auth_resources::ensureLoaded();

    auto* panel = RoundedCard::alone(this, {20, 20, 20, 20}, auth_colors::splashPanel, 24);
    panel->setObjectName(QStringLiteral("splashPanel"));

    auto* column = ui::column(panel, {0, 0, 0, 16}, 0);
    column->addStretch(1);
    auto* picture = new AuthPicture(QString::fromLatin1(auth_resources::kBusinessImage), 230, panel);
    picture->setObjectName(QStringLiteral("splashPicture"));
    picture->setFixedSize(230, 230);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    column->addSpacing(24);
    // Centred, at most 560 wide, narrower with the window.
    auto* statusRow = new QHBoxLayout;
    statusRow->addStretch(1);
    // A stretch of 100 against 1 on each side gives the box nearly the whole row until it reaches
    // its maximum of 560; beyond that the sides share the rest, about 170 each in a row of 900.
    statusRow->addWidget(buildStatus(panel), 100);
    statusRow->addStretch(1);
    column->addLayout(statusRow);
    column->addStretch(1);

    auto* credit = new QLabel(S::of(this).poweredBy() + QStringLiteral(" ") + QStringLiteral("Halvarin "), panel);
    credit->setObjectName(QStringLiteral("splashCredit"));
    l10n::followLanguage(credit, [credit] { credit->setText(S().poweredBy() + QStringLiteral(" Halvarin ")); });
    QFont font = ui::lightTheme().text.titleLarge.font();
    font.setPixelSize(18);
    font.setWeight(QFont::Medium);
    credit->setFont(font);
    credit->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    credit->setAlignment(Qt::AlignCenter);
    column->addWidget(credit);

    // Nothing happens before the splash has been drawn once.
    QPointer<SplashScreen> self(this);
    // The callback may come due after the screen is destroyed, hence the guarded pointer.
    auto start = [self] {
        if (self)
            self->initApp();
    };
    // Without a frame queue a zero timer still puts initApp() off until the constructor has
    // returned and the event loop runs.
    if (m_context.frames)
        m_context.frames->addPostFrameCallback(this, start);
    else
        QTimer::singleShot(0, this, start);
}

SplashScreen::~SplashScreen() = default;

QWidget* SplashScreen::buildStatus(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("splashStatusBox"));
    box->setMaximumWidth(560);
    auto* column = ui::column(box, {24, 0, 24, 0}, 14);

    QFont font = ui::lightTheme().text.bodyLarge.font();
    font.setPixelSize(16);
    m_status = statusLine(QStringLiteral("splashStatus"), font, auth_colors::white(0.8).name(QColor::HexArgb),
                          box);
    // The status line and the failure box take turns: showReaching() and showFailure() each hide
    // one and show the other, and both start hidden.
    m_status->hide();
    column->addWidget(m_status);

    m_failure = new QWidget(box);
    m_failure->setObjectName(QStringLiteral("splashFailure"));
    auto* failureColumn = ui::column(m_failure, {0, 0, 0, 0}, 14);
    m_failureText = statusLine(QStringLiteral("splashFailureText"), font, QStringLiteral("white"), m_failure);
    failureColumn->addWidget(m_failureText);

    // Uses m_failure as the parent, so it has to come after that box is created. filled swaps the
    // colours: panel colour on white for retry, white on transparent for the second button.
    auto button = [this](const QString& name, const QString& text, bool filled) {
        auto* b = new QPushButton(text, m_failure);
        b->setObjectName(name);
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumHeight(40);
        b->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid white;"
                                        " border-radius: 10px; padding: 0 22px; font-weight: 600; }"
                                        "QPushButton:focus { border: 2px solid #E5A93C; }")
                             .arg(filled ? auth_colors::splashPanel.name() : QStringLiteral("white"),
                                  filled ? QStringLiteral("white") : QStringLiteral("transparent")));
        return b;
    };
    // Created without a parent; addLayout() below hands the row to failureColumn, which then owns
    // it.
    auto* buttons = ui::row(nullptr, 12);
    buttons->addStretch(1);
    m_retry = button(QStringLiteral("splashRetry"), S::of(this).retry(), true);
    l10n::bindText(m_retry, &S::retry);
    buttons->addWidget(m_retry);
    auto* signIn = button(QStringLiteral("splashSignIn"), QStringLiteral("Sign in again"), false);
    buttons->addWidget(signIn);
    buttons->addStretch(1);
    failureColumn->addLayout(buttons);
    m_failure->hide();
    column->addWidget(m_failure);

    connect(m_retry, &QPushButton::clicked, this, [this] {
        m_failure->hide();
        checkUserValidity();
    });
    // The stored session stays: a new sign-in replaces it, and without one the next start
    // asks the server about it again.
    connect(signIn, &QPushButton::clicked, this, [this] { leave(StartDestination::SignIn); });
    return box;
}

void SplashScreen::showReaching()
{
    m_failure->hide();
    m_status->setText(QStringLiteral("Reaching the server…"));
    m_status->show();
}

void SplashScreen::showFailure(const QString& reason)
{
    m_status->hide();
    m_failureText->setText(reason + QStringLiteral("\nYour session is kept: retry, or sign in again."));
    m_failure->show();
    // Puts the keyboard on the retry button, so a key press can start the next check.
    m_retry->setFocus(Qt::OtherFocusReason);
}

void SplashScreen::initApp()
{
    // Stops here because checkUserValidity() dereferences m_startup without a test.
    if (!m_startup) {
        qCWarning(lcSplash) << "Start-up cannot run: the session or the reachability service is missing";
        return;
    }
    m_startup->loadCurrency();
    m_startup->setLanguage();
    checkUserValidity();
}

QCoro::Task<void> SplashScreen::checkUserValidity()
{
    QPointer<SplashScreen> self(this);
    // The local copy keeps the object alive while its own coroutine is suspended, even if the
    // screen and its m_startup go.
    const std::shared_ptr<SplashStartup> startup = m_startup;
    showReaching();
    const bool reachable = co_await startup->checkReachable();
    // After the wait no member may be touched until self has been tested.
    if (!self)
        co_return;
    if (reachable) {
        // Nothing is used after this wait, so no second test of self is needed.
        co_await self->nextPage();
    } else {
        self->m_status->hide();
        self->showNoInternetDialog();
    }
}

void SplashScreen::showNoInternetDialog()
{
    auto* dialog = new OverlayDialog(this, false);
    dialog->setObjectName(QStringLiteral("noInternetOverlay"));
    auto* card = new NoInternetDialog;
    dialog->setContent(card);
    QPointer<OverlayDialog> guard(dialog);
    connect(card, &NoInternetDialog::okPressed, dialog, [guard] {
        // Closing the dialog leads to the finished handler below, which starts the next check;
        // calling checkUserValidity() here as well would run two at once.
        if (guard)
            guard->done(QVariant(true));
    });
    // "Ok" probes again; so does closing the alert with Escape, since a splash without the
    // alert would otherwise wait for ever.
    connect(dialog, &OverlayDialog::finished, this, [this](const QVariant&) { checkUserValidity(); });
    dialog->open();
}

QCoro::Task<void> SplashScreen::nextPage()
{
    QPointer<SplashScreen> self(this);
    const std::shared_ptr<SplashStartup> startup = m_startup;
    const StartDestination destination = co_await startup->nextPage();
    if (!self)
        co_return;
    // Unconfirmed keeps the user on the splash with the reason taken from startup; the other
    // destinations go to leave().
    if (destination == StartDestination::Unconfirmed) {
        self->showFailure(startup->failure());
        co_return;
    }
    self->leave(destination);
}

// Shell replaces just this page, while any other destination clears the stack down to the sign-in
// screen. Unconfirmed would also land there, which is why nextPage() filters it out first.
void SplashScreen::leave(StartDestination destination)
{
    navigation::Navigator* navigator = authNavigatorFor(this, m_context);
    if (!navigator)
        return;
    try {
        if (destination == StartDestination::Shell)
            navigator->pushReplacement(QString::fromLatin1(kPosHomeRoute));
        else
            navigator->replaceAll(QString::fromLatin1(kSignInRoute));
    } catch (const std::exception& e) {
        qCWarning(lcSplash) << "Start-up navigation failed:" << e.what();
    }
}

} // namespace orvella
