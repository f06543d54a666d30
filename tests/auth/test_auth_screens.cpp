#include "auth/ui/auth_background.h"
#include "auth/ui/auth_bg_painter.h"
#include "auth/ui/auth_screens.h"
#include "auth/ui/auth_text_field.h"
#include "auth/ui/auth_two_sided_frame.h"
#include "auth/ui/auth_welcome_panel.h"
#include "auth/ui/on_board.h"
#include "auth/ui/page_indicator.h"
#include "auth/ui/sign_in.h"
#include "auth/ui/splash_screen.h"
#include "auth_fixture.h"
#include "support/request_barrier.h"
#include "support/screen_window_fixture.h"
#include "core/navigation/frame_scheduler.h"
#include "core/navigation/navigator.h"
#include "core/net/api_config.h"
#include "core/net/request_timeouts.h"
#include "core/platform/channels.h"
#include "core/platform/network_reachability.h"
#include "core/runtime/app_context.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/loading_overlay_host.h"
#include "core/ui/snack_bar_host.h"
#include "core/widgets/overlay_dialog.h"
#include "core/l10n/s.h"
#include "support/wait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QPainterPath>
#include <QStackedWidget>
#include <QTcpServer>
#include <QTest>
#include <QVBoxLayout>

using namespace orvella;
using orvella::test::FakeResponse;
using orvella::test::waitUntil;

namespace {

QLabel* page(const QString& name)
{
    return orvella::test::standInPage(name);
}

// A window with the root navigator, the overlay and the snack bars, over a signed-out session.
struct ScreenFixture : orvella::test::ScreenWindowFixture
{
    // The ways out of the auth screens that are not routes. The route makers below hand them to a
    // screen when it is opened, so they are filled before any page is pushed.
    AuthScreenHooks hooks;
    // Each address handed to the one-time-code hook, in order, so a test can check both the text
    // and the number of calls.
    QStringList verifyEmails;

    ScreenFixture()
        : ScreenWindowFixture(false)
    {
        hooks.verifyEmail = [this](const QString& email) {
            verifyEmails.append(email);
            return page(QStringLiteral("verifyPage"));
        };
        hooks.profileSetup = [] { return page(QStringLiteral("profileSetupPage")); };
        hooks.home = [] { return page(QStringLiteral("homePage")); };

        navigation::RouteTable routes;
        routes.insert(QStringLiteral("/loginForm"),
                      [this](const navigation::RouteSettings&) { return makeSignIn(context, hooks); });
        routes.insert(QStringLiteral("/onBoard"),
                      [this](const navigation::RouteSettings&) { return makeOnBoard(context, hooks); });
        routes.insert(QStringLiteral("/posHome"), [](const navigation::RouteSettings&) { return page("shellPage"); });
        routes.insert(QStringLiteral("/forgotPassword"),
                      [](const navigation::RouteSettings&) { return page("forgotPage"); });
        nav->setRoutes(routes);
    }

    // Opens the form through its route and shows the window, which the focus checks need. Gives
    // null when the current page is not a SignIn.
    SignIn* openSignIn()
    {
        nav->push(QStringLiteral("/loginForm"));
        show();
        return qobject_cast<SignIn*>(nav->currentPage());
    }

    // Looked up by object name on each call, so no pointer is kept to a field whose page has gone.
    QLineEdit* email() const { return find<QLineEdit>("signInEmail"); }
    QLineEdit* password() const { return find<QLineEdit>("signInPassword"); }

    // Goes from one field to the other with Tab instead of setting the focus, so a test that uses
    // it also checks the tab order. The Tab goes to the focused widget, so the e-mail field has to
    // hold the focus already, as it does when the form opens.
    void typeCredentials(const QString& mail, const QString& pass)
    {
        QTest::keyClicks(email(), mail);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), password());
        QTest::keyClicks(password(), pass);
    }

    // False as well when no snack bar is up, so a test for a failure checks the text too.
    bool snackSuccess() const { return snacks->current() && snacks->current()->success; }
};

} // namespace

class TestAuthScreens final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The whole way by keyboard: typing, Tab, Return, then the shell. Also checks what a
    // successful sign-in leaves behind: the token, the currency and the success notice.
    void signInWithTheKeyboard()
    {
        ScreenFixture f;
        f.server.on("POST", "/api/v1/sign-in",
                    FakeResponse::json(200, R"({"data":{"token":"T-1","is_setup":true,"currency":{"name":"Euro","symbol":"€"}}})"));
        SignIn* screen = f.openSignIn();
        QVERIFY(screen);
        QCOMPARE(QApplication::focusWidget(), f.email());

        f.typeCredentials(QStringLiteral("ann@shop.io"), QStringLiteral("secret1"));
        QTest::keyClick(f.password(), Qt::Key_Return);
        // Return must have had some effect by now. Which one depends on how far the reply has
        // come, so each of the three stages is accepted.
        QVERIFY(f.overlay.isBusy() || f.server.requestCount() > 0 || f.pageName() == "shellPage");

        QVERIFY(waitUntil([&] { return f.pageName() == QLatin1String("shellPage"); }));
        // The shell takes the place of the form, so going back cannot return to it.
        QCOMPARE(f.nav->depth(), 1);
        QCOMPARE(f.storedToken(), QStringLiteral("T-1"));
        QCOMPARE(f.session.currency(), QStringLiteral("€"));
        QVERIFY(f.overlay.notice().has_value());
        QCOMPARE(f.overlay.notice()->kind, ui::LoadingOverlay::NoticeKind::Success);
        QCOMPARE(f.overlay.notice()->text, QStringLiteral("Done"));
        const auto request = f.server.requestsTo("POST", "/api/v1/sign-in").value(0);
        QCOMPARE(request.formField("email"), QStringLiteral("ann@shop.io"));
        QCOMPARE(request.formField("password"), QStringLiteral("secret1"));
    }

    // A change of the language while the screen is open sets its texts again.
    void textsFollowALanguageChange()
    {
        ScreenFixture f;
        SignIn* screen = f.openSignIn();
        QVERIFY(screen);
        auto* title = screen->findChild<QLabel*>(QStringLiteral("signInTitle"));
        auto* forgot = screen->findChild<QPushButton*>(QStringLiteral("signInForgotPassword"));
        QVERIFY(title && forgot);
        // The marker shows that the language change itself sets the text: without a new setText
        // the widgets would still read "stale".
        title->setText(QStringLiteral("stale"));
        forgot->setText(QStringLiteral("stale"));
        S::load(QStringLiteral("de"));
        // S() gives the texts of the language loaded last, so this compares without spelling out
        // any translation.
        QCOMPARE(title->text(), S().signIn());
        QCOMPARE(forgot->text(), S().forgotPassword());
        // The loaded language is shared by the tests, and others compare with English texts.
        S::load(QStringLiteral("en"));
    }

    void returnInTheEmailMovesOn()
    {
        ScreenFixture f;
        f.openSignIn();
        QTest::keyClicks(f.email(), QStringLiteral("ann@shop.io"));
        QTest::keyClick(f.email(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.password());
        QCOMPARE(f.server.requestCount(), 0);
    }

    void fieldRules_data()
    {
        QTest::addColumn<QString>("mail");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<QString>("mailError");
        QTest::addColumn<QString>("passError");
        QTest::newRow("both empty") << "" << "" << "Email can't be empty" << "Password can't be empty";
        QTest::newRow("no at sign") << "ann.shop.io" << "secret1" << "Please enter a valid email" << "";
        // "ann@" passes the e-mail rule, so only the password is reported: five characters are one
        // short of the six that pass.
        QTest::newRow("five characters") << "ann@" << "12345" << "" << "Please enter a bigger password";
        // The length is counted in UTF-16 units. Each emoji takes two, so the text has 2 + 2 + 1 =
        // 5 units and is refused, though a reader sees three characters.
        QTest::newRow("five code units of emoji and a letter") << "@" << QString::fromUtf8("😀😀a") << ""
                                                               << "Please enter a bigger password";
    }

    void fieldRules()
    {
        QFETCH(QString, mail);
        QFETCH(QString, pass);
        QFETCH(QString, mailError);
        QFETCH(QString, passError);
        ScreenFixture f;
        f.openSignIn();
        f.email()->setText(mail);
        f.password()->setText(pass);
        QTest::mouseClick(f.find<QAbstractButton>("signInButton"), Qt::LeftButton);
        QCOMPARE(f.find<AuthTextField>("signInEmailField")->errorText(), mailError);
        QCOMPARE(f.find<AuthTextField>("signInPasswordField")->errorText(), passError);
        // Gives a request sent by mistake the time to arrive; counting at once would miss it.
        QVERIFY(orvella::test::sentRequestsArrived(f.server));
        QCOMPARE(f.server.requestCount(), 0);
        QVERIFY(!f.overlay.isBusy());
    }

    // The other side of both limits: "ann@" has an at sign and "123456" has six characters, so the
    // form is sent. The 422 keeps the form open, so its error texts can still be read.
    void sixCharactersAndAnyAtSignPass()
    {
        ScreenFixture f;
        f.server.on("POST", "/api/v1/sign-in", FakeResponse::json(422, R"({"message":"no"})"));
        f.openSignIn();
        f.typeCredentials(QStringLiteral("ann@"), QStringLiteral("123456"));
        QTest::keyClick(f.password(), Qt::Key_Return);
        QVERIFY(f.server.waitForRequests(1));
        QCOMPARE(f.find<AuthTextField>("signInEmailField")->errorText(), QString());
        QCOMPARE(f.find<AuthTextField>("signInPasswordField")->errorText(), QString());
    }

    void refusedSignIn_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("html");
        QTest::addColumn<QString>("shown");
        QTest::newRow("422 with a message") << 422 << QByteArray(R"({"message":"Invalid credentials"})") << false
                                            << "Invalid credentials";
        QTest::newRow("403 without one") << 403 << QByteArray("{}") << false << "Login failed";
        QTest::newRow("200 without a token") << 200 << QByteArray(R"({"message":"ok"})") << false << "Login failed";
        // The text after the prefix is the decoder's, so only the prefix is given and the test
        // asks that something follows it.
        QTest::newRow("500 HTML page") << 500 << QByteArray("<html><body>Bad gateway</body></html>") << true
                                       << "Error: ";
    }

    void refusedSignIn()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, html);
        QFETCH(QString, shown);
        ScreenFixture f;
        f.server.on("POST", "/api/v1/sign-in", html ? FakeResponse::html(status, body) : FakeResponse::json(status, body));
        SignIn* screen = f.openSignIn();
        f.typeCredentials(QStringLiteral("ann@shop.io"), QStringLiteral("secret1"));
        QTest::keyClick(f.password(), Qt::Key_Return);
        // The form has to be busy as soon as the key is handled; otherwise the wait below would
        // pass at once.
        QVERIFY(screen->isBusy());
        QVERIFY(waitUntil([&] { return !screen->isBusy(); }));

        QVERIFY(!f.snackSuccess());
        if (html)
            QVERIFY2(f.snackText().startsWith(shown) && f.snackText().size() > shown.size(), qPrintable(f.snackText()));
        else
            QCOMPARE(f.snackText(), shown);
        QCOMPARE(f.pageName(), QStringLiteral("SignIn"));
        QVERIFY(!f.overlay.isBusy());
        QVERIFY(!f.overlay.notice().has_value());
        QVERIFY(!f.hasStoredToken());
        // The form can be sent again.
        QTest::keyClick(f.password(), Qt::Key_Return);
        QVERIFY(f.server.waitForRequests(2));
    }

    void oneTimeCodeAndBack_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        QTest::newRow("with message") << QByteArray(R"({"message":"We sent a code to your e-mail"})")
                                      << "We sent a code to your e-mail";
        QTest::newRow("without") << QByteArray("{}") << "OTP Sent";
    }

    // A 201 opens the one-time-code screen on top of the form instead of replacing it, so the form
    // is still there to go back to.
    void oneTimeCodeAndBack()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        ScreenFixture f;
        f.server.on("POST", "/api/v1/sign-in", FakeResponse::json(201, body));
        SignIn* screen = f.openSignIn();
        // The leading space is kept on the way to the hook, so the address is passed on as typed.
        f.typeCredentials(QStringLiteral(" ann@shop.io"), QStringLiteral("secret1"));
        QTest::keyClick(f.password(), Qt::Key_Return);

        QVERIFY(waitUntil([&] { return f.pageName() == QLatin1String("verifyPage"); }));
        QCOMPARE(f.verifyEmails, QStringList{QStringLiteral(" ann@shop.io")});
        QCOMPARE(f.nav->depth(), 2);
        QVERIFY(f.snackSuccess());
        QCOMPARE(f.snackText(), shown);
        QCOMPARE(f.overlay.notice()->text, QStringLiteral("Done"));
        QVERIFY(!f.hasStoredToken());
        QVERIFY(screen->isBusy());

        // Closing the one-time-code screen gives the form back.
        QVERIFY(f.nav->pop());
        QVERIFY(waitUntil([&] { return !screen->isBusy(); }));
        QCOMPARE(f.pageName(), QStringLiteral("SignIn"));
    }

    // A business that is not set up goes to the profile page instead of the shell. The form is
    // replaced there too, and the token is already stored.
    void businessNotSetUpOpensTheProfile()
    {
        ScreenFixture f;
        f.server.on("POST", "/api/v1/sign-in", FakeResponse::json(200, R"({"token":"T","data":{"is_setup":false}})"));
        f.openSignIn();
        f.typeCredentials(QStringLiteral("ann@shop.io"), QStringLiteral("secret1"));
        QTest::mouseClick(f.find<QAbstractButton>("signInButton"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return f.pageName() == QLatin1String("profileSetupPage"); }));
        QCOMPARE(f.nav->depth(), 1);
        QCOMPARE(f.storedToken(), QStringLiteral("T"));
    }

    void signInStaysOnBackAndTogglesPassword()
    {
        ScreenFixture f;
        // With a page below there is something to go back to, so the refused pop comes from the
        // form itself and not from an empty stack.
        f.nav->push(page(QStringLiteral("below")));
        f.openSignIn();
        QVERIFY(!f.nav->maybePop());
        QCOMPARE(f.pageName(), QStringLiteral("SignIn"));

        QCOMPARE(f.password()->echoMode(), QLineEdit::Password);
        QTest::mouseClick(f.find<QAbstractButton>("signInPasswordToggle"), Qt::LeftButton);
        QCOMPARE(f.password()->echoMode(), QLineEdit::Normal);
        QTest::mouseClick(f.find<QAbstractButton>("signInPasswordToggle"), Qt::LeftButton);
        QCOMPARE(f.password()->echoMode(), QLineEdit::Password);

        QTest::mouseClick(f.find<QAbstractButton>("signInForgotPassword"), Qt::LeftButton);
        QCOMPARE(f.pageName(), QStringLiteral("forgotPage"));
        QCOMPARE(f.nav->depth(), 3);
    }

    // Offline, the splash shows the alert only after the first check's 4 probes; each "Ok" then
    // takes one more, so the counts run 4, 5, 6.
    void splashOfflineDialog()
    {
        ScreenFixture f;
        f.fakes.reachability->setOnline(false);
        f.nav->push(makeSplashScreen(f.context, nullptr), navigation::RouteSettings{QStringLiteral("/"), {}});
        f.show();
        QVERIFY(waitUntil([&] { return OverlayDialog::topmost(&f.window) != nullptr; }));
        QCOMPARE(f.fakes.reachability->checkCount(), 4);
        QVERIFY(f.find<QLabel>("noInternetTitle"));
        QCOMPARE(f.find<QLabel>("noInternetTitle")->text(), QStringLiteral("No Internet Connection"));

        QTest::mouseClick(f.find<QAbstractButton>("noInternetOk"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return f.fakes.reachability->checkCount() == 5 && OverlayDialog::topmost(&f.window); }));

        f.fakes.reachability->setOnline(true);
        // Looked up inside the topmost dialog, so the click reaches the button of the alert that
        // is open now.
        QTest::mouseClick(OverlayDialog::topmost(&f.window)->findChild<QAbstractButton*>("noInternetOk"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return f.pageName() == QLatin1String("SignIn"); }));
        QCOMPARE(f.fakes.reachability->checkCount(), 6);
        QCOMPARE(f.nav->routeNames(), QStringList{QStringLiteral("/loginForm")});
    }

    void splashRouting_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("page");
        // A null token means none is stored, while blanks are stored and still lead to sign-in
        // without a call to the server.
        QTest::newRow("no token") << QString() << 0 << "SignIn";
        QTest::newRow("blank token") << "  " << 0 << "SignIn";
        QTest::newRow("accepted") << "tok" << 200 << "shellPage";
        QTest::newRow("refused") << "tok" << 401 << "SignIn";
    }

    void splashRouting()
    {
        QFETCH(QString, token);
        QFETCH(int, status);
        QFETCH(QString, page);
        ScreenFixture f;
        if (!token.isNull())
            f.storeToken(token);
        if (status)
            f.server.on("GET", "/api/v1/business",
                        FakeResponse::json(status, status == 200 ? authtest::kBusinessRecord : QByteArray("{}")));
        f.nav->push(makeSplashScreen(f.context, nullptr), navigation::RouteSettings{QStringLiteral("/"), {}});
        f.show();
        QVERIFY(waitUntil([&] { return f.pageName() == page; }));
        f.host.runFrame(); // a refused token also asks to return to sign-in after the frame
        QVERIFY(waitUntil([&] { return f.pageName() == page; }));
        QCOMPARE(f.nav->depth(), 1);
        QCOMPARE(f.fakes.reachability->checkCount(), 1);
        // The token survives in two cases: the session was accepted, or the server was not asked.
        // So "tok" stays after a 200 and goes after a 401, and the blank token stays because
        // nothing refused it.
        QCOMPARE(f.hasStoredToken(), page == QLatin1String("shellPage") || (status == 0 && !token.isNull()));
    }

    // A start-up whose session check fails in any way but the server refusing the token keeps
    // the stored session: while it waits the splash says it is reaching the server; then it
    // shows the failure with Retry and "Sign in again", and the token and the currency stay.
    // Retry asks again; the sign-in way leaves the session stored.
    void splashKeepsASessionTheServerCannotConfirm_data()
    {
        // 0 holds the request, 1 has no server, 2 answers 500 and 3 answers with HTML. The test
        // later sets 4, which no row uses, for a server that works.
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("retry"); // true: Retry, then the shell; false: sign in again
        QTest::newRow("no answer in time") << 0 << QStringLiteral("The server did not answer in time.") << true;
        QTest::newRow("no connection") << 1 << QString() << true;
        QTest::newRow("server error") << 2 << QStringLiteral("Failed to fetch business data: 500") << true;
        QTest::newRow("unreadable body") << 3 << QString() << false;
    }
    void splashKeepsASessionTheServerCannotConfirm()
    {
        QFETCH(int, failure);
        QFETCH(QString, reason);
        QFETCH(bool, retry);
        ScreenFixture f;
        f.storeToken(QStringLiteral("tok"));
        f.fakes.preferences->setString(QStringLiteral("currency"), QStringLiteral("€"));
        f.fakes.preferences->setString(QStringLiteral("currencyName"), QStringLiteral("Euro"));
        // Kept so that Retry can be pointed at the working server again after the row without a
        // connection.
        const QString served = f.server.baseUrl().toString();
        // A server that takes the request and holds it, until the test lets it answer.
        bool held = failure == 0;
        // The answer is chosen when the request arrives, from variables held by reference, so
        // changing them later changes what Retry gets.
        f.server.on("GET", "/api/v1/business", [&](const orvella::test::RecordedRequest&) {
            switch (failure) {
            case 0: return held ? FakeResponse::hanging() : FakeResponse::json(200, authtest::kBusinessRecord);
            case 2: return FakeResponse::json(500, R"({"message":"boom"})");
            case 3: return FakeResponse::html(200, "<html><body>Welcome</body></html>");
            default: return FakeResponse::json(200, authtest::kBusinessRecord);
            }
        });
        if (failure == 1) {
            // Listening picks a port that is free; leaving the block closes it, so the address
            // then has no listener.
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            QUrl nowhere = f.server.baseUrl();
            nowhere.setPort(closed.serverPort());
            APIConfig::overrideDomain(nowhere.toString());
        }
        setRequestTimeouts({ std::chrono::milliseconds(1000), std::chrono::milliseconds(1000) });
        f.nav->push(makeSplashScreen(f.context, nullptr), navigation::RouteSettings{QStringLiteral("/"), {}});
        f.show();
        // Only the held request keeps the splash waiting long enough to look at it. Once the
        // request has arrived the status must be visible.
        if (failure == 0) {
            QVERIFY(f.server.waitForRequests(1));
            QVERIFY(f.find<QLabel>("splashStatus")->isVisible());
            QCOMPARE(f.find<QLabel>("splashStatus")->text(), QStringLiteral("Reaching the server…"));
            f.shot(QStringLiteral("splash_reaching"));
        }
        const bool failed = waitUntil([&] { return f.find<QWidget>("splashFailure")->isVisible(); });
        // Put back before the check, since a failing check returns and would leave the short
        // bounds in force. Retry runs with the usual bounds.
        setRequestTimeouts({});
        QVERIFY(failed);
        QCOMPARE(f.pageName(), QStringLiteral("SplashScreen"));
        QVERIFY(!f.find<QLabel>("splashStatus")->isVisible());
        const QString shown = f.find<QLabel>("splashFailureText")->text();
        // The reason first (the transport's or the decoder's own words where none is given),
        // then that the session is kept.
        const QString first = shown.section(u'\n', 0, 0);
        QVERIFY2(reason.isEmpty() ? first.size() > 5 : first.startsWith(reason), qPrintable(shown));
        QCOMPARE(shown.section(u'\n', 1), QStringLiteral("Your session is kept: retry, or sign in again."));
        QVERIFY(f.find<QAbstractButton>("splashRetry")->isVisible());
        QVERIFY(f.find<QAbstractButton>("splashRetry")->hasFocus());
        QVERIFY(f.find<QAbstractButton>("splashSignIn")->isVisible());
        f.shot(QStringLiteral("splash_unconfirmed_") + QString::number(failure));
        // Nothing of the session is lost.
        f.host.runFrame();
        QCOMPARE(f.storedToken(), QStringLiteral("tok"));
        QCOMPARE(f.preference(QStringLiteral("currency")), QStringLiteral("€"));
        QCOMPARE(f.preference(QStringLiteral("currencyName")), QStringLiteral("Euro"));

        if (retry) {
            // The way to the server is repaired before the click: 4 takes the default answer with
            // the business record, whichever way the row failed, and the old address is set back.
            held = false;
            failure = 4;
            APIConfig::overrideDomain(served);
            QTest::mouseClick(f.find<QAbstractButton>("splashRetry"), Qt::LeftButton);
            QVERIFY(waitUntil([&] { return f.pageName() == QLatin1String("shellPage"); }));
        } else {
            QTest::mouseClick(f.find<QAbstractButton>("splashSignIn"), Qt::LeftButton);
            QVERIFY(waitUntil([&] { return f.pageName() == QLatin1String("SignIn"); }));
            QCOMPARE(f.nav->routeNames(), QStringList{QStringLiteral("/loginForm")});
        }
        // Checked on both ways out: choosing to sign in again does not drop the old token either.
        QCOMPARE(f.storedToken(), QStringLiteral("tok"));
        QCOMPARE(f.preference(QStringLiteral("currency")), QStringLiteral("€"));
    }

    // The system monitor says the network is down (a LAN without a gateway, the server on it):
    // the configured server decides. Answering, the start-up goes on to sign-in; not answering
    // either, the no-internet alert is shown.
    void splashAsksTheServerWhenTheSystemSaysDown_data()
    {
        QTest::addColumn<bool>("serverUp");
        QTest::newRow("server answers") << true;
        QTest::newRow("server does not answer") << false;
    }
    void splashAsksTheServerWhenTheSystemSaysDown()
    {
        QFETCH(bool, serverUp);
        ScreenFixture f;
        QUrl target = f.server.baseUrl();
        if (!serverUp) {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            target.setPort(closed.serverPort());
        }
        // The system state is fixed to Disconnected, so only the probe of the target can find the
        // network usable.
        auto* reachability = new NetworkReachability(NetworkReachability::SystemState([] { return QNetworkInformation::Reachability::Disconnected; }));
        reachability->setProbeTimeout(std::chrono::seconds(3));
        reachability->setProbeTarget(target);
        // Published before the splash is made, so that the splash finds this one and not the
        // fixture's fake, which would not probe the target.
        f.registry.publish(QString::fromLatin1(channels::reachability), reachability);
        f.nav->push(makeSplashScreen(f.context, nullptr), navigation::RouteSettings{QStringLiteral("/"), {}});
        f.show();
        if (serverUp) {
            QVERIFY(waitUntil([&] { return f.pageName() == QLatin1String("SignIn"); }));
            QVERIFY(OverlayDialog::topmost(&f.window) == nullptr);
        } else {
            QVERIFY(waitUntil([&] { return OverlayDialog::topmost(&f.window) != nullptr; }));
            QCOMPARE(f.find<QLabel>("noInternetTitle")->text(), QStringLiteral("No Internet Connection"));
            QCOMPARE(f.pageName(), QStringLiteral("SplashScreen"));
        }
    }

    // Return and the mouse both go forward by one slide, 0 to 1 to 2. A further click on the last
    // slide leaves for sign-in.
    void onBoardingSlides()
    {
        ScreenFixture f;
        f.nav->push(QStringLiteral("/onBoard"));
        f.show();
        auto* board = qobject_cast<OnBoard*>(f.nav->currentPage());
        QVERIFY(board);
        // The board first checks for a stored token; the slides are looked at once that is over.
        QVERIFY(waitUntil([&] { return !board->isChecking(); }));
        QCOMPARE(QApplication::focusWidget(), f.find<QWidget>("onBoardNext"));
        auto* slides = f.find<QStackedWidget>("onBoardSlides");
        auto shownTitle = [&] { return slides->currentWidget()->findChild<QLabel*>("onBoardTitle")->text(); };
        QCOMPARE(shownTitle(), QStringLiteral("Easy to use mobile pos"));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(board->currentIndex(), 1);
        QCOMPARE(shownTitle(), QStringLiteral("Chose Your Features"));
        QCOMPARE(f.find<PageIndicator>("pageIndicator")->current(), 1);
        QTest::mouseClick(f.find<QAbstractButton>("onBoardNext"), Qt::LeftButton);
        QCOMPARE(board->currentIndex(), 2);
        QTest::mouseClick(f.find<QAbstractButton>("onBoardNext"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return f.pageName() == QLatin1String("SignIn"); }));
        QCOMPARE(f.nav->routeNames(), QStringList{QStringLiteral("/loginForm")});
    }

    void onBoardingSkip()
    {
        ScreenFixture f;
        f.nav->push(page(QStringLiteral("below")));
        f.nav->push(QStringLiteral("/onBoard"));
        f.show();
        auto* board = qobject_cast<OnBoard*>(f.nav->currentPage());
        QVERIFY(waitUntil([&] { return !board->isChecking(); }));
        QTest::mouseClick(f.find<QAbstractButton>("onBoardSkip"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return f.pageName() == QLatin1String("SignIn"); }));
        // The page below was pushed without route settings, so its name is empty. The outer
        // brackets keep the comma in the braces from splitting the macro's arguments.
        QCOMPARE(f.nav->routeNames(), (QStringList{QString(), QStringLiteral("/loginForm")}));
    }

    // A stored token sends the user home and clears the whole stack, the page below included.
    void onBoardingWithAStoredToken()
    {
        ScreenFixture f;
        f.storeToken(QStringLiteral("  ")); // blanks count as a token here
        f.nav->push(page(QStringLiteral("below")));
        f.nav->push(QStringLiteral("/onBoard"));
        f.show();
        QVERIFY(waitUntil([&] { return f.pageName() == QLatin1String("homePage"); }));
        QCOMPARE(f.nav->depth(), 1);
    }

    // The border lies at 800: that width still has the narrow layout, and one pixel more has the
    // wide one.
    void frameWidths_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("800 is narrow") << 800 << false;
        QTest::newRow("801 is wide") << 801 << true;
        QTest::newRow("1440 is wide") << 1440 << true;
    }

    void frameWidths()
    {
        QFETCH(int, width);
        QFETCH(bool, wide);
        ScreenFixture f;
        SignIn* screen = f.openSignIn();
        f.window.resize(width, 900);
        QVERIFY(waitUntil([&] { return screen->width() == width; }));
        QCOMPARE(screen->frame()->isWide(), wide);
        QCOMPARE(screen->frame()->welcomePanel()->isWide(), wide);
        // At 1440 the area inside the margins runs from 16 to 1416. right() of a QRect is the last
        // pixel inside it, so 1 more is taken off on that side. The two gaps may differ by up to 2
        // pixels.
        const QRect card = screen->frame()->cardRect();
        if (width == 1440) {
            QCOMPARE(card.width(), AuthTwoSidedFrame::kCardMaxWidth);
            // Centred within the frame's rounded area (16 left, 24 right).
            QVERIFY(qAbs((card.left() - 16) - (width - 24 - card.right() - 1)) <= 2);
        }
        // Wide puts the welcome panel left of the form, narrow puts it above; in both the two must
        // not overlap.
        if (wide)
            QVERIFY(screen->frame()->welcomePanel()->geometry().right() < screen->frame()->formSide()->geometry().left());
        else
            QVERIFY(screen->frame()->welcomePanel()->geometry().bottom() < screen->frame()->formSide()->geometry().top());
    }

    void honeycombAndWaves()
    {
        // The arguments are row and column. Centres in a row are 69.28 apart and rows are 60
        // apart; rows -1 and 1 are shifted by half a step. So column 2 of row 0 is at 2 * 69.28 =
        // 138.56, and row -1 starts at 34.64, -60.
        QCOMPARE(AuthBgPainter::hexagonCentre(-1, 0), QPointF(34.64, -60));
        QCOMPARE(AuthBgPainter::hexagonCentre(0, 2), QPointF(138.56, 0));
        QCOMPARE(AuthBgPainter::hexagonCentre(1, 0).x(), 34.64);
        // The path's elements are the corners in order. Elements 2 and 5 are half a turn apart,
        // and 40 is the distance from the centre to a corner.
        const QPainterPath hex = AuthBgPainter::hexagon(QPointF(0, 0));
        // A corner at the bottom (90 degrees, y down) and one at the top.
        QVERIFY(qAbs(hex.elementAt(2).x) < 1e-9 && qAbs(hex.elementAt(2).y - 40) < 1e-9);
        QVERIFY(qAbs(hex.elementAt(5).x) < 1e-9 && qAbs(hex.elementAt(5).y + 40) < 1e-9);

        const QSizeF size(300, 200);
        // The wave starts on its base line, 0.75 of the height 200, so at y = 150.
        const QPainterPath wave = AuthBgPainter::wave(size, 0.75, 20, 3, 0);
        // The two bottom corners are counted from the end, since the points along the wave come
        // before them in the path.
        const int n = wave.elementCount();
        QCOMPARE(QPointF(wave.elementAt(0)), QPointF(0, 150));
        QCOMPARE(QPointF(wave.elementAt(n - 3)), QPointF(300, 200));
        QCOMPARE(QPointF(wave.elementAt(n - 2)), QPointF(0, 200));
    }

    void backgroundPaints()
    {
        AuthBackground bg(nullptr, 20);
        bg.resize(400, 300);
        const QImage alone = bg.grab().toImage();
        const QColor corner = alone.pixelColor(200, 2);
        QVERIFY2(qAbs(corner.red() - 0x26) < 8 && qAbs(corner.blue() - 0x47) < 8, qPrintable(corner.name()));

        ScreenFixture f;
        f.openSignIn();
        orvella::test::drainEvents();
        const QImage shot = f.window.grab().toImage();
        // Inside the rounded area, above the card: the background's top colour, under the glow.
        const QColor top = shot.pixelColor(720, 20);
        QVERIFY2(top.red() < 0x60 && top.blue() > top.red(), qPrintable(top.name()));
    }

    // Saves pictures of the screens for a person to look at, and checks a few sizes and colours on
    // the way. Each block has its own fixture, so one screen's state and window are gone before
    // the next opens.
    void screenshots()
    {
        const QString dir = qEnvironmentVariableIsSet("ORVELLA_SCREENSHOT_DIR")
                                ? qEnvironmentVariable("ORVELLA_SCREENSHOT_DIR")
                                : QDir::temp().filePath(QStringLiteral("orvella-auth-shots"));
        QDir().mkpath(dir);

        {
            ScreenFixture f;
            f.fakes.reachability->setOnline(false);
            f.frames.setAutoRun(false); // the start-up waits for the first frame
            f.nav->push(makeSplashScreen(f.context, nullptr), navigation::RouteSettings{QStringLiteral("/"), {}});
            f.show();
            QCOMPARE(f.fakes.reachability->checkCount(), 0);
            const QImage shot = f.window.grab().toImage();
            QCOMPARE(shot.size(), QSize(1440, 900));
            QVERIFY(shot.save(dir + QStringLiteral("/splash.png")));
            QCOMPARE(shot.pixelColor(60, 450).rgb(), QColor(0x24, 0x36, 0x42).rgb());
            // Runs the held frame; the start-up then goes on, finds no network and opens the
            // alert.
            f.frames.flush();
            QVERIFY(waitUntil([&] { return OverlayDialog::topmost(&f.window) != nullptr; }));
            orvella::test::drainEvents();
            QVERIFY(f.window.grab().save(dir + QStringLiteral("/splash-offline.png")));
        }
        {
            ScreenFixture f;
            f.nav->push(QStringLiteral("/onBoard"));
            f.show();
            auto* board = qobject_cast<OnBoard*>(f.nav->currentPage());
            QVERIFY(waitUntil([&] { return !board->isChecking(); }));
            orvella::test::drainEvents();
            QVERIFY(f.window.grab().save(dir + QStringLiteral("/onboard.png")));
        }
        {
            ScreenFixture f;
            f.openSignIn();
            QTest::keyClicks(f.email(), QStringLiteral("ann@shop.io"));
            orvella::test::drainEvents();
            const QImage shot = f.window.grab().toImage();
            QVERIFY(shot.save(dir + QStringLiteral("/signin.png")));
            // Only the e-mail is filled in, so the password's error appears in this picture.
            QTest::mouseClick(f.find<QAbstractButton>("signInButton"), Qt::LeftButton);
            orvella::test::drainEvents();
            QVERIFY(f.window.grab().save(dir + QStringLiteral("/signin-errors.png")));
            // 780 lies under the border of 800 and gives the narrow layout.
            f.window.resize(780, 900);
            orvella::test::drainEvents();
            QVERIFY(f.window.grab().save(dir + QStringLiteral("/signin-narrow.png")));
        }
    }
};

// Widgets, focus and painting need a full QApplication, which this main makes.
QTEST_MAIN(TestAuthScreens)
#include "test_auth_screens.moc"
