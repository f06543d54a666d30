/*
 * Drives the account pages as a user would, from sign-up, code entry, password reset and profile
 * setup to password change and account deletion, and checks what is shown, sent and stored. A test
 * builds its own ScreenFixture, sets the replies of the fake server, opens a page over the sign-in
 * page, then types and clicks on widgets found by object name. Replies arrive through the event
 * loop, so results that depend on one are polled with waitUntil, while field errors are read
 * straight after the key or click. Time moves only when a test advances the fake clock. Navigation
 * depth serves as evidence throughout: 1 means the flow has cleared everything beneath its last
 * page.
 */
#include "account/logic/business_category_provider.h"
#include "account/ui/account_screens.h"
#include "account/ui/delete_account_dialog.h"
#include "account/ui/logo_picker.h"
#include "account/ui/otp_entry.h"
#include "account/ui/profile_setup.h"
#include "account/ui/sign_up_screen.h"
#include "account/ui/verify_email.h"
#include "account_fixture.h"
#include "support/request_barrier.h"
#include "support/screen_window_fixture.h"
#include "auth/ui/auth_text_field.h"
#include "core/navigation/frame_scheduler.h"
#include "core/navigation/navigator.h"
#include "core/platform/fakes/fake_clock.h"
#include "core/platform/fakes/fake_image_picker.h"
#include "core/runtime/app_context.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/loading_overlay_host.h"
#include "core/ui/snack_bar_host.h"
#include "core/widgets/gradient_text_field.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/pos_modern_text_field.h"
#include "core/l10n/s.h"
#include "support/wait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace orvella;
using orvella::test::FakeResponse;
using orvella::test::waitUntil;

namespace {

// The name given here is the one pageName() reports later, so tests compare against the same text.
QLabel* page(const QString& name)
{
    return orvella::test::standInPage(name);
}

// Ids differ from list positions on purpose of the checks: row 1 of the combo box is Pharmacy with
// id 8, so sending the row number instead of the id would show up in the posted form.
const QByteArray kCategories = R"({"data":[{"id":3,"name":"Grocery"},{"id":8,"name":"Pharmacy"}]})";

// A window with the root navigator, the overlay and the snack bars.
struct ScreenFixture : orvella::test::ScreenWindowFixture
{
    // The route builders below read this member when a route is pushed, not when the table is
    // filled, so a test may still change a hook before it opens a page.
    AccountScreenHooks hooks;

    ScreenFixture()
        : ScreenWindowFixture(true)
    {
        // Profile setup ends on this page, which stands for the application behind the account
        // flow.
        hooks.home = [] { return page(QStringLiteral("homePage")); };

        navigation::RouteTable routes;
        routes.insert(QStringLiteral("/loginForm"), [](const navigation::RouteSettings&) { return page("signInPage"); });
        // The builder captures this, so the fixture has to stay at one address for as long as the
        // navigator can build routes. Each test keeps it as a local variable and does not copy it.
        routes.insert(QStringLiteral("/signup"),
                      [this](const navigation::RouteSettings&) { return makeSignUpScreen(context, hooks); });
        routes.insert(QStringLiteral("/forgotPassword"),
                      [this](const navigation::RouteSettings&) { return makeForgotPassword(context, hooks); });
        nav->setRoutes(routes);
        // Sign-in is the bottom page in every test. A page opened on top of it makes the depth 2,
        // and a flow that returns to sign-in brings it back to 1.
        nav->push(QStringLiteral("/loginForm"));
    }

    void open(const QString& route)
    {
        nav->push(route);
        show();
    }

    // For tests that build the page themselves because they need a typed pointer to it, or
    // constructor arguments that no route supplies.
    void openPage(QWidget* screen)
    {
        nav->push(screen);
        show();
    }

    // The lookup gives null when no widget has that name, and callers use the result at once, so
    // the page or dialog must already be open.
    QLineEdit* edit(const char* name) const { return find<QLineEdit>(name); }
    void click(const char* name) { QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton); }
    // Steps the countdown without real waiting. The label can be read right after the call, with
    // no polling in between.
    void second() { fakes.clock->advance(std::chrono::seconds(1)); }

    // Presses "Got It" on the check-e-mail dialog once it shows.
    bool pressGotIt()
    {
        // The dialog opens only after the reply has arrived, hence the wait. A timeout is handed
        // back as false so that the caller's QVERIFY ends the test; a QVERIFY in here would leave
        // only this helper.
        if (!waitUntil([&] { return find<QAbstractButton>("checkEmailGotIt") != nullptr; }))
            return false;
        QTest::mouseClick(find<QAbstractButton>("checkEmailGotIt"), Qt::LeftButton);
        return true;
    }

    // Saves a picture of the window for a person to look at; no test compares it. Events are
    // drained first so that pending layout and paint work is in the picture. A later run
    // overwrites a picture of the same name.
    void grabTo(const QString& name)
    {
        orvella::test::drainEvents();
        const QString dir = QDir::temp().filePath(QStringLiteral("account-shots"));
        QDir().mkpath(dir);
        window.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
};

} // namespace

class TestAccountScreens final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Goes through the form by keyboard alone, which checks the first focus, the Tab order and
    // Return as submit. The reply has a message but no token, and that is what leads to the e-mail
    // dialog and the code page instead of profile setup.
    void signUpWithTheKeyboardAsksForTheCode()
    {
        ScreenFixture f;
        f.server.on("POST", "/api/v1/sign-up", FakeResponse::json(200, R"({"message":"Account created. Check your mail"})"));
        f.open("/signup");
        f.grabTo("sign-up");
        QCOMPARE(QApplication::focusWidget(), f.edit("signUpName"));
        QTest::keyClicks(f.edit("signUpName"), "Ann Lee");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.edit("signUpEmail"));
        QTest::keyClicks(f.edit("signUpEmail"), "ann@shop.io");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.edit("signUpPassword"));
        QTest::keyClicks(f.edit("signUpPassword"), "secret1");
        QTest::keyClick(f.edit("signUpPassword"), Qt::Key_Return);
        // A second press while the request runs sends nothing more.
        QTest::keyClick(f.edit("signUpPassword"), Qt::Key_Return);

        QVERIFY(f.pressGotIt());
        // Two presses of Return, one request: the second press fell into the time between sending
        // and the reply.
        QCOMPARE(f.server.requestsTo("POST", "/api/v1/sign-up").size(), 1);
        QCOMPARE(f.snackText(), QStringLiteral("Account created. Check your mail"));
        QVERIFY(waitUntil([&] { return f.pageName() == QLatin1String("VerifyEmail"); }));
        auto* verify = qobject_cast<VerifyEmail*>(f.nav->currentPage());
        QCOMPARE(verify->email(), QStringLiteral("ann@shop.io"));
        QVERIFY(!verify->isPasswordReset());
        QCOMPARE(f.nav->depth(), 2); // sign-in stays below, sign-up was replaced
        // No token came with the reply, so none may be stored before the code has been verified.
        QVERIFY(!f.hasStoredToken());
    }

    void checkEmailDialogOnlyClosesThroughItsButton()
    {
        ScreenFixture f;
        f.server.on("POST", "/api/v1/sign-up", FakeResponse::json(200, R"({"message":"ok"})"));
        f.open("/signup");
        f.edit("signUpName")->setText("Ann");
        // A lone at sign and six characters are enough to pass the field rules. The address is odd
        // enough to prove that the dialog shows exactly what was typed.
        f.edit("signUpEmail")->setText("@");
        f.edit("signUpPassword")->setText("123456");
        f.click("signUpButton");
        QVERIFY(waitUntil([&] { return OverlayDialog::topmost(&f.window) != nullptr; }));
        OverlayDialog* dialog = OverlayDialog::topmost(&f.window);
        f.grabTo("check-email");
        QVERIFY(f.find("blurredBackdrop"));
        // A click near the corner, away from the button, is the usual way to dismiss a dialog.
        // Escape goes to the button, which passes keys it does not handle up to its parents, so
        // the dialog gets its chance to react.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(f.find("checkEmailGotIt"), Qt::Key_Escape);
        // A close that was only queued would run here. Without this step the next check could pass
        // while the dialog was about to vanish.
        orvella::test::drainEvents();
        QCOMPARE(OverlayDialog::topmost(&f.window), dialog);
        QCOMPARE(f.find<QLabel>("checkEmailAddress")->text(), QStringLiteral("@"));
        QVERIFY(f.pressGotIt());
        QVERIFY(waitUntil([&] { return f.pageName() == QLatin1String("VerifyEmail"); }));
        // The blur belongs to the dialog and has to go with it, or the code page would sit beneath
        // it.
        QVERIFY(!f.find("blurredBackdrop"));
    }

    // A token in the sign-up reply skips both the e-mail dialog and the code page. It is stored,
    // and profile setup takes the place of sign-up, so the depth stays 2 with sign-in below.
    void signUpWithATokenGoesToTheProfile()
    {
        ScreenFixture f;
        f.server.on("POST", "/api/v1/sign-up", FakeResponse::json(200, R"({"message":"Welcome","token":"T-5"})"));
        // Profile setup loads this list when it is opened, so the reply has to be in place before
        // sign-up is sent.
        f.server.on("GET", "/api/v1/business-categories", FakeResponse::json(200, kCategories));
        f.open("/signup");
        f.edit("signUpName")->setText("Ann");
        f.edit("signUpEmail")->setText("ann@shop.io");
        f.edit("signUpPassword")->setText("secret1");
        f.click("signUpButton");
        QVERIFY(waitUntil([&] { return f.pageName() == QLatin1String("ProfileSetup"); }));
        QCOMPARE(f.storedToken(), QStringLiteral("T-5"));
        QCOMPARE(f.nav->depth(), 2);
    }

    // Replies that leave the user on the sign-up page. A 201 is among them: its message is shown
    // and the page stays. The last body is not JSON, so there is no message to take from it and
    // the general network text appears instead.
    void signUpRefusals_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        QTest::newRow("201") << 201 << QByteArray(R"({"message":"Please wait"})") << "Please wait";
        QTest::newRow("taken") << 422 << QByteArray(R"({"message":"The email has already been taken."})")
                               << "The email has already been taken.";
        QTest::newRow("html") << 502 << QByteArray("<html>bad gateway</html>") << "Network error: Please try again";
    }

    void signUpRefusals()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        ScreenFixture f;
        f.server.on("POST", "/api/v1/sign-up", FakeResponse::json(status, body));
        f.open("/signup");
        f.edit("signUpName")->setText("Ann");
        f.edit("signUpEmail")->setText("ann@shop.io");
        f.edit("signUpPassword")->setText("secret1");
        f.click("signUpButton");
        // The notice marks the end of the request, so the busy flags are checked only after it.
        QVERIFY(waitUntil([&] { return !f.snackText().isEmpty(); }));
        QCOMPARE(f.snackText(), shown);
        auto* screen = qobject_cast<SignUpScreen*>(f.nav->currentPage());
        QVERIFY(screen);
        QVERIFY(!screen->isBusy());
        QVERIFY(!f.overlay.isBusy());
        // The typed text has to survive a refusal so that the user can correct it and send again.
        QCOMPARE(f.edit("signUpEmail")->text(), QStringLiteral("ann@shop.io"));
    }

    // The errors column is in the order name, e-mail, password, and an empty entry means the field
    // is accepted. The rows sit on the limits: a single space passes as a name, "a@" passes as an
    // e-mail, six characters pass as a password and five do not.
    void signUpFieldRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mail");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("empty") << "" << "" << "" << QStringList{"name can'n be empty", "Email can't be empty", "Password can't be empty"};
        QTest::newRow("no at") << " " << "ann.shop.io" << "123456" << QStringList{"", "Please enter a valid email", ""};
        QTest::newRow("five") << "A" << "a@" << "12345" << QStringList{"", "", "Please enter a bigger password"};
    }

    void signUpFieldRules()
    {
        QFETCH(QString, name);
        QFETCH(QString, mail);
        QFETCH(QString, pass);
        QFETCH(QStringList, errors);
        ScreenFixture f;
        f.open("/signup");
        f.edit("signUpName")->setText(name);
        f.edit("signUpEmail")->setText(mail);
        f.edit("signUpPassword")->setText(pass);
        f.click("signUpButton");
        // All three errors are read after one click, so one press has to check every field instead
        // of stopping at the first bad one.
        QCOMPARE(f.find<AuthTextField>("signUpNameField")->errorText(), errors.at(0));
        QCOMPARE(f.find<AuthTextField>("signUpEmailField")->errorText(), errors.at(1));
        QCOMPARE(f.find<AuthTextField>("signUpPasswordField")->errorText(), errors.at(2));
        // A request sent by mistake might still be under way. Waiting for it to arrive first is
        // what gives the zero below its meaning.
        QVERIFY(orvella::test::sentRequestsArrived(f.server));
        QCOMPARE(f.server.requestCount(), 0);
    }

    // The link goes back to the sign-in page that is already there. Pushing a second one would
    // show the same name but leave a depth of 3.
    void signInLinkClosesSignUp()
    {
        ScreenFixture f;
        f.open("/signup");
        f.click("signUpSignInLink");
        QCOMPARE(f.pageName(), QStringLiteral("signInPage"));
        QCOMPARE(f.nav->depth(), 1);
    }

    // The time has to be a JSON string: "2" with Minutes gives 2 * 60 = 120 and "1" with HOUR
    // gives 3600. The number 2 and the text "soon" are not used, and the count stays at 180.
    void countdownFromSettings_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<int>("seconds");
        QTest::newRow("two minutes") << QByteArray(R"({"data":{"otp_expiration_time":"2","otp_duration_type":"Minutes"}})") << 120;
        QTest::newRow("a JSON number keeps 180") << QByteArray(R"({"data":{"otp_expiration_time":2,"otp_duration_type":"Minutes"}})") << 180;
        QTest::newRow("one hour") << QByteArray(R"({"data":{"otp_expiration_time":"1","otp_duration_type":"HOUR"}})") << 3600;
        QTest::newRow("not a number keeps 180") << QByteArray(R"({"data":{"otp_expiration_time":"soon"}})") << 180;
    }

    void countdownFromSettings()
    {
        QFETCH(QByteArray, settings);
        QFETCH(int, seconds);
        ScreenFixture f;
        f.server.on("GET", "/api/v1/otp-settings", FakeResponse::json(200, settings));
        auto* screen = new VerifyEmail(f.context, "ann@shop.io", false, f.hooks);
        // Busy straight after construction, before the page is pushed: the constructor itself
        // starts loading the settings. The reply must therefore be set before the page is created.
        QVERIFY(f.overlay.isBusy());
        QCOMPARE(f.overlay.status(), QStringLiteral("Loading OTP settings..."));
        f.openPage(screen);
        QVERIFY(waitUntil([&] { return !f.overlay.isBusy(); }));
        QCOMPARE(screen->remainingSeconds(), qint64(seconds));
        QCOMPARE(f.find<QLabel>("otpCountdown")->text(), QStringLiteral("Resend OTP in %1 seconds").arg(seconds));
        // One tick takes the label from, for example, 120 to 119, while the resend button stays
        // hidden.
        f.second();
        QCOMPARE(f.find<QLabel>("otpCountdown")->text(), QStringLiteral("Resend OTP in %1 seconds").arg(seconds - 1));
        QVERIFY(f.find("otpResend")->isHidden());
    }

    // Follows a three second count to its end and through a resend. The label shows 3, 2, 1 and 0,
    // and the button is still hidden at 0; it takes a fourth tick to bring it out.
    void resendAppearsAfterTheCountAndRestartsIt()
    {
        ScreenFixture f;
        f.server.on("GET", "/api/v1/otp-settings",
                    FakeResponse::json(200, R"({"data":{"otp_expiration_time":"3","otp_duration_type":"seconds"}})"));
        f.server.on("POST", "/api/v1/resend-otp", FakeResponse::json(200, R"({"message":"OTP sent again"})"));
        auto* screen = new VerifyEmail(f.context, "ann@shop.io", true, f.hooks);
        f.openPage(screen);
        QVERIFY(waitUntil([&] { return !f.overlay.isBusy(); }));
        f.grabTo("verify-email");
        // The first entry is taken before any tick, so three ticks give four labels.
        QStringList shown{f.find<QLabel>("otpCountdown")->text()};
        for (int i = 0; i < 3; ++i) {
            f.second();
            shown.append(f.find<QLabel>("otpCountdown")->text());
        }
        QCOMPARE(shown, QStringList({"Resend OTP in 3 seconds", "Resend OTP in 2 seconds", "Resend OTP in 1 seconds",
                                     "Resend OTP in 0 seconds"}));
        QVERIFY(f.find("otpResend")->isHidden());
        f.second(); // four seconds after the start
        QVERIFY(screen->resendAllowed());
        QVERIFY(!f.find("otpResend")->isHidden());
        QCOMPARE(f.find<QLabel>("otpCountdown")->text(), QStringLiteral("You can now resend the OTP."));

        // The replies set at the top still answer after this call, and both are needed again: one
        // for the resend, one for the settings that are loaded after it.
        f.server.clear();
        f.click("otpResend");
        // A resend is followed by a fresh load of the settings. Waiting for that text first makes
        // sure the second load has begun; waiting only for an idle overlay could end too early and
        // read the old count.
        QVERIFY(waitUntil([&] { return f.overlay.status() == QLatin1String("Loading OTP settings..."); }));
        QVERIFY(waitUntil([&] { return !f.overlay.isBusy(); }));
        QCOMPARE(f.snackText(), QStringLiteral("OTP sent again"));
        QCOMPARE(f.server.requestsTo("POST", "/api/v1/resend-otp").value(0).formField("email"), QStringLiteral("ann@shop.io"));
        QVERIFY(!screen->resendAllowed());
        QVERIFY(f.find("otpResend")->isHidden());
        // Back at the full three seconds, because the count starts again from the newly loaded
        // settings.
        QCOMPARE(screen->remainingSeconds(), qint64(3));
    }

    void shortCodeIsRefusedAndContinueSendsOnce()
    {
        ScreenFixture f;
        // The delay keeps the first submit open long enough for the second click below to fall
        // into it.
        f.server.on("POST", "/api/v1/submit-otp", FakeResponse::json(422, R"({"error":"Invalid OTP"})").withDelay(100));
        auto* screen = new VerifyEmail(f.context, "ann@shop.io", false, f.hooks);
        f.openPage(screen);
        // No settings reply is set in this test, and the page still has to leave its busy state
        // and accept a code.
        QVERIFY(waitUntil([&] { return !f.overlay.isBusy(); }));
        auto* entry = f.find<OtpEntry>("otpEntry");
        QCOMPARE(QApplication::focusWidget(), entry);
        // Five characters, one of them a letter: the letter is kept and only the length is
        // refused. The "6" typed later completes the code.
        QTest::keyClicks(entry, "12a45");
        QTest::keyClick(entry, Qt::Key_Return);
        QCOMPARE(entry->errorText(), QStringLiteral("Enter valid OTP"));
        QVERIFY(orvella::test::sentRequestsArrived(f.server));
        // The constructor's settings request is the one that counts here, so a refused code has
        // sent nothing.
        QCOMPARE(f.server.requestCount(), 1); // the settings only

        entry->setFocus();
        QTest::keyClicks(entry, "6");
        QCOMPARE(entry->text(), QStringLiteral("12a456"));
        f.click("otpContinue");
        f.click("otpContinue");
        QVERIFY(waitUntil([&] { return f.snackText() == QLatin1String("Invalid OTP"); }));
        QCOMPARE(f.server.requestsTo("POST", "/api/v1/submit-otp").size(), 1);
        // A code the server refuses stays in the field, so one wrong character can be mended
        // without typing it all again.
        QCOMPARE(entry->text(), QStringLiteral("12a456"));
        QVERIFY(!screen->isSubmitting());
    }

    // A verified code whose reply has no token cannot sign the user in, so the flow closes down to
    // the sign-in page and stores nothing.
    void verifiedCodeWithoutATokenGoesToSignIn()
    {
        ScreenFixture f;
        f.server.on("POST", "/api/v1/submit-otp", FakeResponse::json(200, R"({"message":"Email verified"})"));
        f.openPage(new VerifyEmail(f.context, "ann@shop.io", false, f.hooks));
        QVERIFY(waitUntil([&] { return !f.overlay.isBusy(); }));
        f.find<OtpEntry>("otpEntry")->setText("123456");
        f.click("otpContinue");
        QVERIFY(waitUntil([&] { return f.pageName() == QLatin1String("signInPage"); }));
        QCOMPARE(f.nav->depth(), 1);
        QVERIFY(!f.hasStoredToken());
    }

    // Walks the whole reset: address, code, new password. Each step has its own endpoint, and the
    // address typed on the first page has to travel through the code page to the last request.
    void resetSequenceEndsOnSignIn()
    {
        ScreenFixture f;
        f.server.on("POST", "/api/v1/send-reset-code", FakeResponse::json(200, R"({"message":"Reset code sent"})"));
        f.server.on("POST", "/api/v1/verify-reset-code", FakeResponse::json(200, R"({"message":"Code ok"})"));
        f.server.on("POST", "/api/v1/password-reset", FakeResponse::json(200, R"({"message":"Password reset done"})"));
        f.open("/forgotPassword");
        QCOMPARE(QApplication::focusWidget(), f.edit("forgotEmail"));
        // Return on the empty field shows the rule first; the same field is then filled and sent.
        QTest::keyClick(f.edit("forgotEmail"), Qt::Key_Return);
        QCOMPARE(f.find<AuthTextField>("forgotEmailField")->errorText(), QStringLiteral("Email can't be empty"));
        QTest::keyClicks(f.edit("forgotEmail"), "ann@shop.io");
        QTest::keyClick(f.edit("forgotEmail"), Qt::Key_Return);
        QVERIFY(f.pressGotIt());
        QCOMPARE(f.snackText(), QStringLiteral("Reset code sent"));
        QVERIFY(waitUntil([&] { return f.pageName() == QLatin1String("VerifyEmail"); }));
        // This flag is what sends the code to verify-reset-code and then opens the new password
        // page, where the sign-up flow uses submit-otp.
        QVERIFY(qobject_cast<VerifyEmail*>(f.nav->currentPage())->isPasswordReset());

        f.find<OtpEntry>("otpEntry")->setText("A1B2C3");
        f.click("otpContinue");
        QVERIFY(waitUntil([&] { return f.pageName() == QLatin1String("SetNewPassword"); }));
        QCOMPARE(f.server.requestsTo("POST", "/api/v1/verify-reset-code").value(0).formField("code"), QStringLiteral("A1B2C3"));

        QCOMPARE(QApplication::focusWidget(), f.edit("newPassword"));
        // The eye buttons stand out on the white card, and each shows its own field.
        for (const char* name : { "newPasswordToggle", "confirmPasswordToggle" }) {
            auto* toggle = f.window.findChild<QToolButton*>(QString::fromLatin1(name));
            QVERIFY(toggle && toggle->isVisible());
            // Grabs the window and not the button, so the card behind the icon is in the picture.
            // The button's corner is mapped to window coordinates because grab() expects those.
            const QImage shot =
                f.window.grab(QRect(toggle->mapTo(&f.window, QPoint(0, 0)), toggle->size())).toImage();
            // qGray runs from 0 for black to 255 for white, and a pixel below 170 counts as ink. A
            // white icon on the white card would give 0 and fail the check for more than 20; the
            // message then names the button.
            int inked = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    inked += qGray(shot.pixel(x, y)) < 170 ? 1 : 0;
            QVERIFY2(inked > 20, name);
        }
        f.window.findChild<QToolButton*>("newPasswordToggle")->click();
        QCOMPARE(f.edit("newPassword")->echoMode(), QLineEdit::Normal);
        QCOMPARE(f.edit("confirmPassword")->echoMode(), QLineEdit::Password);
        // The second click hides the text again before the password is typed.
        f.window.findChild<QToolButton*>("newPasswordToggle")->click();
        QTest::keyClicks(f.edit("newPassword"), "abcdef");
        QTest::keyClick(f.edit("newPassword"), Qt::Key_Tab);
        // Differs from the first entry only in the case of its last letter, so the comparison has
        // to be case sensitive.
        QTest::keyClicks(f.edit("confirmPassword"), "abcdeF");
        QTest::keyClick(f.edit("confirmPassword"), Qt::Key_Return);
        // Collects every such field in the window, in the order of the widget tree. The comparison
        // below expects exactly two, the new password and then its confirmation, so another page
        // with these fields in the same window would break it.
        const auto fields = f.window.findChildren<GradientTextField*>();
        QStringList errors;
        for (GradientTextField* field : fields)
            errors.append(field->errorText());
        QCOMPARE(errors, QStringList({"", "Passwords do not match"}));
        QCOMPARE(f.server.requestsTo("POST", "/api/v1/password-reset").size(), 0);

        f.edit("confirmPassword")->setText("abcdef");
        // Return twice in a row; the size check further down proves that only one request came of
        // it.
        QTest::keyClick(f.edit("confirmPassword"), Qt::Key_Return);
        QTest::keyClick(f.edit("confirmPassword"), Qt::Key_Return);
        QVERIFY(waitUntil([&] { return f.pageName() == QLatin1String("signInPage"); }));
        QCOMPARE(f.nav->depth(), 1);
        QCOMPARE(f.snackText(), QStringLiteral("Password reset done"));
        const auto reset = f.server.requestsTo("POST", "/api/v1/password-reset");
        QCOMPARE(reset.size(), 1);
        // The new password page never asks for the address, so this value can only come from the
        // first page.
        QCOMPARE(reset.value(0).formField("email"), QStringLiteral("ann@shop.io"));
        QCOMPARE(reset.value(0).formField("password"), QStringLiteral("abcdef"));
    }

    void profileSetupSendsTheForm()
    {
        ScreenFixture f;
        // Stored before the page opens, because the form is sent with this token in its
        // Authorization header.
        f.storeToken("T-8");
        QTemporaryDir dir;
        const QString logo = dir.filePath("logo.png");
        {
            // A real, readable picture, so the logo picker has something to show in place of its
            // placeholder. The file lives in the temporary directory, which must outlast the
            // upload.
            QImage picture(64, 64, QImage::Format_RGB32);
            picture.fill(QColor(0x2E, 0x7D, 0x32));
            QVERIFY(picture.save(logo));
        }
        f.fakes.imagePicker->answer = logo;
        f.server.on("GET", "/api/v1/business-categories", FakeResponse::json(200, kCategories));
        f.server.on("POST", "/api/v1/business", FakeResponse::json(200, R"({"message":"ok"})"));
        auto* screen = new ProfileSetup(f.context, f.hooks);
        f.openPage(screen);
        // The form takes the place of the loading state once the categories have arrived; its
        // widgets are not used before that.
        QVERIFY(waitUntil([&] { return screen->showsForm(); }));
        QCOMPARE(QApplication::focusWidget(), f.find("profileCategory"));

        // Continue without a category: the notice, and the empty name stays unmarked.
        f.click("profileContinue");
        QCOMPARE(f.snackText(), QStringLiteral("Select a Business Category"));
        // The missing category is reported first and ends the check there. The first field of this
        // type in the window is the business name.
        QCOMPARE(f.window.findChild<PosModernTextField*>()->errorText(), QString());

        f.click("profileLogo");
        // Pressing the logo opens a choice between gallery and camera, and the fake picker answers
        // once one of them is chosen.
        QVERIFY(waitUntil([&] { return f.find("photoGallery") != nullptr; }));
        f.click("photoGallery");
        QVERIFY(waitUntil([&] { return screen->logoPath().has_value(); }));
        QVERIFY(!f.find<LogoPicker>("profileLogo")->showsPlaceholder());

        f.find<QComboBox>("profileCategory")->setCurrentIndex(1);
        f.edit("profileName")->setFocus();
        QTest::keyClicks(f.edit("profileName"), "Corner Shop");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.edit("profilePhone"));
        // Two spaces are not treated as empty: they are sent as they are, with no trimming.
        QTest::keyClicks(f.edit("profilePhone"), "  ");
        // An address that reads "null" counts as no address, so the list of parts below has none.
        f.find<QPlainTextEdit>("profileAddress")->setPlainText("null");
        f.grabTo("profile-setup");
        QTest::keyClick(f.edit("profilePhone"), Qt::Key_Return);

        QVERIFY(waitUntil([&] { return f.pageName() == QLatin1String("homePage"); }));
        // Home replaces the whole stack, sign-in included, so there is no way back into the setup.
        QCOMPARE(f.nav->depth(), 1);
        QCOMPARE(f.snackText(), QStringLiteral("Profile setup successful!"));
        const auto sent = f.server.requestsTo("POST", "/api/v1/business").value(0);
        QStringList names;
        for (const auto& part : sent.parts)
            names.append(QString::fromLatin1(part.name));
        // Checks names and order together, and thereby that every part looked up by name below
        // does exist.
        QCOMPARE(names, QStringList({"companyName", "business_category_id", "phoneNumber", "pictureUrl"}));
        // Row 1 was chosen, and its id is 8.
        QCOMPARE(sent.part("business_category_id")->text(), QStringLiteral("8"));
        QCOMPARE(sent.part("phoneNumber")->text(), QStringLiteral("  "));
        QCOMPARE(sent.part("pictureUrl")->filename, QByteArray("logo.png"));
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer T-8"));
    }

    void profileSetupRefusalsKeepTheForm()
    {
        ScreenFixture f;
        // Set but empty, which is not the same as the reset() further down: that leaves the picker
        // with no answer at all, as when the user cancels.
        f.fakes.imagePicker->answer = QString();
        f.server.on("GET", "/api/v1/business-categories", FakeResponse::json(200, kCategories));
        f.server.on("POST", "/api/v1/business", FakeResponse::json(401, R"({"message":"Unauthenticated."})"));
        auto* screen = new ProfileSetup(f.context, f.hooks);
        f.openPage(screen);
        QVERIFY(waitUntil([&] { return screen->showsForm(); }));
        // Sign-in lies below, so there would be a page to go back to; it is the setup page itself
        // that refuses to be closed.
        QVERIFY(!f.nav->maybePop());
        f.find<QComboBox>("profileCategory")->setCurrentIndex(0);
        f.click("profileContinue");
        // With a category chosen the check gets as far as the name, which is now marked.
        QCOMPARE(f.window.findChild<PosModernTextField*>()->errorText(), QStringLiteral("Please enter a valid business name"));
        f.edit("profileName")->setText("Shop");

        // A cancelled second pick drops the logo.
        f.fakes.imagePicker->answer.reset();
        f.click("profileLogo");
        QVERIFY(waitUntil([&] { return f.find("photoCamera") != nullptr; }));
        f.click("photoCamera");
        // A cancelled pick leaves nothing on the page to wait for, so the picker's own counter
        // tells when it was asked. The drain after it lets the page take in the answer.
        QVERIFY(waitUntil([&] { return f.fakes.imagePicker->requestCount == 1; }));
        orvella::test::drainEvents();
        QVERIFY(!screen->logoPath());

        f.click("profileContinue");
        QVERIFY(waitUntil([&] { return f.snackText().startsWith(QLatin1String("Profile setup failed: ")); }));
        // The notice carries the raw body of the reply, braces included, and not just its message.
        QCOMPARE(f.snackText(), QStringLiteral(R"(Profile setup failed: {"message":"Unauthenticated."})"));
        QCOMPARE(f.nav->currentPage(), screen);
        QVERIFY(!screen->isBusy());
        // Name and category only: an untouched phone number, address and logo are left out instead
        // of being sent empty.
        QCOMPARE(f.server.requestsTo("POST", "/api/v1/business").value(0).parts.size(), 2);
        QVERIFY(f.host.replacements.isEmpty()); // no sign-out
    }

    void categoryFailureOffersARetry()
    {
        ScreenFixture f;
        // A queued reply is used up by the first request, and later ones fall through to the
        // standing reply set with on(). The first load therefore fails and the retry succeeds.
        f.server.enqueue("GET", "/api/v1/business-categories", FakeResponse::json(500, R"({"message":"down"})"));
        f.server.on("GET", "/api/v1/business-categories", FakeResponse::json(200, kCategories));
        auto* screen = new ProfileSetup(f.context, f.hooks);
        f.openPage(screen);
        QVERIFY(waitUntil([&] { return !f.find<QLabel>("profileError")->text().isEmpty(); }));
        // The text names the failed load and leaves out the server's own "down".
        QCOMPARE(f.find<QLabel>("profileError")->text(),
                 QStringLiteral("Exception: Error fetching business categories: Exception: Failed to fetch business categories"));
        QVERIFY(!screen->showsForm());
        f.click("profileRetry");
        QVERIFY(waitUntil([&] { return screen->showsForm(); }));
        // Two entries for two categories, so the box holds no extra row for "nothing chosen".
        QCOMPARE(f.find<QComboBox>("profileCategory")->count(), 2);
        QCOMPARE(f.server.requestsTo("GET", "/api/v1/business-categories").size(), 2);

        // Kept once it arrived: another visit does not fetch it again.
        f.nav->push(new ProfileSetup(f.context, f.hooks));
        QVERIFY(waitUntil([&] { return qobject_cast<ProfileSetup*>(f.nav->currentPage())->showsForm(); }));
        QCOMPARE(f.server.requestsTo("GET", "/api/v1/business-categories").size(), 2);
    }

    // The list is shared between visits through the provider. A good list is kept, but a failure
    // must not be, or the next visit would open on the old error without asking again.
    void aFailedListIsNotKeptForTheNextVisit()
    {
        ScreenFixture f;
        f.server.enqueue("GET", "/api/v1/business-categories", FakeResponse::json(500, R"({"message":"down"})"));
        f.server.on("GET", "/api/v1/business-categories", FakeResponse::json(200, kCategories));
        // Reading the provider directly uses up the failing reply before any page exists. The page
        // created next has to reach its form with no press on retry.
        QVERIFY(waitUntil([&] { return f.container.read(businessCategoryProvider).hasError(); }));
        auto* screen = new ProfileSetup(f.context, f.hooks);
        f.openPage(screen);
        QVERIFY(waitUntil([&] { return screen->showsForm(); }));
    }

    void changePassword()
    {
        ScreenFixture f;
        f.storeToken("T-6");
        f.server.on("POST", "/api/v1/change-password", FakeResponse::json(200, R"({"data":[]})"));
        f.openPage(makeChangePasswordScreen(f.context));
        QCOMPARE(QApplication::focusWidget(), f.edit("oldPassword"));
        QTest::keyClick(f.edit("oldPassword"), Qt::Key_Tab);
        // Five characters in both fields: the new password is too short, yet the confirmation
        // matches and stays unmarked. Together with the empty old password this shows that each
        // field is judged by its own rule.
        QTest::keyClicks(f.edit("changeNewPassword"), "12345");
        QTest::keyClick(f.edit("changeNewPassword"), Qt::Key_Tab);
        QTest::keyClicks(f.edit("changeConfirmPassword"), "12345");
        QTest::keyClick(f.edit("changeConfirmPassword"), Qt::Key_Return);
        // The fields come in the order old, new, confirmation, which is also why at(2) below means
        // the confirmation.
        QStringList errors;
        for (GradientTextField* field : f.window.findChildren<GradientTextField*>())
            errors.append(field->errorText());
        QCOMPARE(errors, QStringList({"Old Password can't be empty", "Please enter a bigger password", ""}));

        // One eye button changes its own field alone.
        f.click("changeNewPasswordToggle");
        QCOMPARE(f.edit("changeNewPassword")->echoMode(), QLineEdit::Normal);
        QCOMPARE(f.edit("oldPassword")->echoMode(), QLineEdit::Password);
        QCOMPARE(f.edit("changeConfirmPassword")->echoMode(), QLineEdit::Password);

        f.edit("oldPassword")->setText("old-one");
        // The two entries differ only in the case of the first letter, which is enough to count as
        // a mismatch.
        f.edit("changeNewPassword")->setText("Secret");
        f.edit("changeConfirmPassword")->setText("secret");
        f.click("changePasswordSave");
        QCOMPARE(f.window.findChildren<GradientTextField*>().at(2)->errorText(), QStringLiteral("Passwords do not match"));
        f.edit("changeConfirmPassword")->setText("Secret");
        f.click("changePasswordSave");
        // A second click while the first request runs; the size check below allows for one request
        // only.
        f.click("changePasswordSave");
        QVERIFY(waitUntil([&] { return f.pageName() == QLatin1String("signInPage"); }));
        // The reply holds no message, so this text comes from the application itself.
        QCOMPARE(f.snackText(), QStringLiteral("Password changed successfully"));
        const auto sent = f.server.requestsTo("POST", "/api/v1/change-password");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.value(0).formField("current_password"), QStringLiteral("old-one"));
        QCOMPARE(sent.value(0).formField("password"), QStringLiteral("Secret"));
    }

    // Takes the dialog through a short password, a refusal by the server and a success. The queued
    // 422 answers the first request and the standing 200 the second.
    void deleteAccountEndsOnSignIn()
    {
        ScreenFixture f;
        f.storeToken("T-9");
        f.server.enqueue("POST", "/api/v1/business-delete", FakeResponse::json(422, R"({"message":"Password is incorrect"})"));
        f.server.on("POST", "/api/v1/business-delete", FakeResponse::json(200, R"({"message":"deleted"})"));
        f.nav->push(page("settingsPage"));
        f.show();
        showDeleteAccountDialog(f.nav->currentPage());
        QVERIFY(f.find("deletePassword"));
        auto* confirm = f.find<QAbstractButton>("deleteConfirm");
        // The button follows the consent box. The length of the password is checked only on the
        // press, which is why five characters with consent still enable it.
        QVERIFY(!confirm->isEnabled());
        QTest::keyClicks(f.edit("deletePassword"), "12345");
        f.find<QCheckBox>("deleteConsent")->setChecked(true);
        QVERIFY(confirm->isEnabled());
        f.find<QCheckBox>("deleteConsent")->setChecked(false);
        QVERIFY(!confirm->isEnabled());
        f.find<QCheckBox>("deleteConsent")->setChecked(true);
        QTest::mouseClick(confirm, Qt::LeftButton);
        QCOMPARE(f.find<QLabel>("deletePasswordError")->text(), QStringLiteral("Password must be at least 6 characters"));
        // Gives a request sent by mistake the time to arrive before none is expected.
        QVERIFY(orvella::test::sentRequestsArrived(f.server));
        QCOMPARE(f.server.requestCount(), 0);

        QTest::keyClicks(f.edit("deletePassword"), "6");
        QTest::mouseClick(confirm, Qt::LeftButton);
        // The refusal appears as a notice on the overlay, not in the snack bar. The dialog, the
        // typed password and the stored token all have to remain, so that the user can simply try
        // again.
        QVERIFY(waitUntil([&] { return f.overlay.notice().has_value(); }));
        QCOMPARE(f.overlay.notice()->text, QStringLiteral("Password is incorrect"));
        QVERIFY(OverlayDialog::topmost(&f.window));
        QCOMPARE(f.edit("deletePassword")->text(), QStringLiteral("123456"));
        QVERIFY(f.hasStoredToken());

        QTest::mouseClick(confirm, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return f.pageName() == QLatin1String("signInPage"); }));
        QCOMPARE(f.nav->depth(), 1);
        QVERIFY(!f.hasStoredToken());
        QVERIFY(!OverlayDialog::topmost(&f.window));
        // Index 1 is the second attempt, the one that succeeded.
        QCOMPARE(f.server.requestsTo("POST", "/api/v1/business-delete").value(1).part("password")->text(), QStringLiteral("123456"));
        // The token is dropped without a sign-out request, as the account it belonged to has just
        // been deleted.
        QCOMPARE(f.server.requestsTo("GET", "/api/v1/sign-out").size(), 0);
    }
};

// Creates the QApplication the widgets need and runs the private slots as tests, with a _data slot
// supplying rows to the test of the same name. The .moc include that follows is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestAccountScreens)
#include "test_account_screens.moc"
