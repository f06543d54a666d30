/*
 * Checks the account repositories against a fake server: what each one sends, and how it turns the
 * status and body of the answer into a result, a message or a thrown error. Most tests are tables,
 * where Qt Test calls the function ending in _data first and then runs its partner once per row. A
 * test sets up a session fixture, registers the answer for a path, runs the repository's coroutine
 * to its end with run, and then looks at the result, the last request and the stored token. The
 * route has to be registered before the call, since the call sends its request straight away. Many
 * rows pin one rule: a 200 means the server has done the work, even if its body can't be read.
 */
#include "account/logic/business_category_provider.h"
#include "account/logic/business_category_repository.h"
#include "account/logic/business_setup_repo.h"
#include "account/logic/change_pass_repo.h"
#include "account/logic/delete_account_repository.h"
#include "account/logic/forgot_pass_repo.h"
#include "account/logic/otp_settings_repo.h"
#include "account/logic/sign_up_repo.h"
#include "account_fixture.h"
#include "core/json/json_error.h"
#include "core/net/api_error.h"
#include "core/session/business_info_provider.h"
#include "support/wait.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QTest>

using namespace orvella;
using orvella::test::FakeResponse;

namespace {

// Runs a task to its end on the event loop.
template<typename T>
T run(QCoro::Task<T> task)
{
    // The optional doubles as the finished flag and spares T a default constructor. T can't be
    // void, as there is no optional of void.
    std::optional<T> result;
    std::exception_ptr error;
    // The captures live in the lambda object and not in the coroutine's frame, so the lambda must
    // be a named local that outlives the running task.
    auto wrapper = [&]() -> QCoro::Task<void> {
        try {
            result = co_await std::move(task);
        } catch (...) {
            // An exception is kept here and thrown again below, so the test sees the repository's
            // own error type and can catch it as if the call were a plain function.
            error = std::current_exception();
        }
    };
    auto running = wrapper();
    // A task that never completes ends in a failed test instead of a hang.
    if (!orvella::test::waitUntil([&] { return result.has_value() || error; }))
        throw std::runtime_error("the task did not finish");
    if (error)
        std::rethrow_exception(error);
    return std::move(*result);
}

} // namespace

// Each test that talks to the server makes its own fixture, so tokens, routes and recorded
// requests don't pass from one row to the next.
class TestAccountLogic final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The rows cover how a number and a unit, both texts, become seconds. The column names and
    // types have to match the QFETCH lines of the partner function, or the test stops at run time.
    void otpWait_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<qint64>("seconds"); // -1: no usable setting
        // 2 times 60 gives 120: the plural and the capital letter don't matter.
        QTest::newRow("two minutes") << "2" << "Minutes" << qint64(120);
        // 1 times 3600, with the unit in the singular and all in capitals.
        QTest::newRow("one hour in capitals") << "1" << "HOUR" << qint64(3600);
        QTest::newRow("ninety seconds") << "90" << "seconds" << qint64(90);
        // A blank unit counts as seconds, so 45 stays 45.
        QTest::newRow("no unit") << "45" << "" << qint64(45);
        // A leading plus sign is accepted: 5 times 60 gives 300.
        QTest::newRow("signed") << "+5" << "minute" << qint64(300);
        // Only whole numbers count: 1.5 minutes gives no setting at all, neither 90 seconds nor a
        // rounded 60.
        QTest::newRow("decimal") << "1.5" << "minute" << qint64(-1);
        QTest::newRow("blank") << "" << "minute" << qint64(-1);
        QTest::newRow("words") << "two" << "minute" << qint64(-1);
    }

    void otpWait()
    {
        QFETCH(QString, time);
        QFETCH(QString, unit);
        QFETCH(qint64, seconds);
        const OtpSettingsModel model{QString(), time, unit};
        // A missing value is mapped to -1 here, the mark the table uses for it.
        QCOMPARE(model.waitSeconds().value_or(-1), seconds);
    }

    // A row reads when the repository returns a model at all; the fields inside it are not
    // compared.
    void otpSettingsRead_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("read");
        QTest::newRow("texts") << 200 << QByteArray(R"({"data":{"otp_status":"1","otp_expiration_time":"2","otp_duration_type":"Minutes"}})") << true;
        // A null time and absent keys still make a model, so a caller can't take a model as proof
        // that it holds a usable wait.
        QTest::newRow("nulls") << 200 << QByteArray(R"({"data":{"otp_expiration_time":null}})") << true;
        // The same time as in the first row, but as a JSON number: the wrong type rejects the
        // whole answer instead of being converted.
        QTest::newRow("a number") << 200 << QByteArray(R"({"data":{"otp_expiration_time":2,"otp_duration_type":"Minutes"}})") << false;
        QTest::newRow("data a list") << 200 << QByteArray(R"({"data":[]})") << false;
        // This body would read on a 200, so the status alone turns it down.
        QTest::newRow("refused") << 500 << QByteArray(R"({"data":{"otp_expiration_time":"2"}})") << false;
        QTest::newRow("html") << 200 << QByteArray("<html><body>down</body></html>") << false;
    }

    void otpSettingsRead()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, read);
        accounttest::SessionFixture f;
        f.server.on("GET", "/api/v1/otp-settings", FakeResponse::json(status, body));
        // The repository is a temporary that lives until the end of this statement, which covers
        // the whole run of its coroutine. The other tests that call a repository inline rely on
        // the same thing.
        const std::optional<OtpSettingsModel> settings = run(OtpSettingsRepo().fetchOtpSettings());
        QCOMPARE(settings.has_value(), read);
        QCOMPARE(f.server.lastRequest().header("Accept"), QByteArray("application/json"));
    }

    // The rows pair a status and a body with the three outcomes: signed in, email still to be
    // verified, and failed. The last column is the token expected in the store, blank for none.
    void signUpAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The enum is carried as an int and cast again for the comparison.
        QTest::addColumn<int>("kind");
        // Qt Test turns a character literal streamed into a row into a QString, so text columns
        // take plain literals, while the bodies need an explicit QByteArray.
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        using K = SignUpResult::Kind;
        QTest::newRow("verify") << 200 << QByteArray(R"({"message":"Check your mail"})") << int(K::VerifyEmail) << "Check your mail" << "";
        // A token in the answer is what separates SignedIn from VerifyEmail, and it must also
        // reach the store.
        QTest::newRow("token") << 200 << QByteArray(R"({"message":"Welcome","token":"T-9"})") << int(K::SignedIn) << "Welcome" << "T-9";
        // A null token counts as no token, and a missing message falls back to the repository's
        // fixed text.
        QTest::newRow("no message") << 200 << QByteArray(R"({"token":null})") << int(K::VerifyEmail)
                                    << SignUpRepo::kSignedUp << "";
        // Success is the status 200 itself and not the whole 2xx range, so a 201 fails and its
        // message is shown as the reason.
        QTest::newRow("201 refused") << 201 << QByteArray(R"({"message":"Taken"})") << int(K::Failed) << "Taken" << "";
        QTest::newRow("422") << 422 << QByteArray(R"({"message":"The email has already been taken."})") << int(K::Failed)
                             << "The email has already been taken." << "";
        // The account is made whatever the 200 holds: a token that does not read signs nobody in.
        QTest::newRow("token a number") << 200 << QByteArray(R"({"message":"ok","token":5})") << int(K::VerifyEmail)
                                        << "ok" << "";
        QTest::newRow("made, page not JSON") << 200 << QByteArray("<html>portal</html>") << int(K::VerifyEmail)
                                             << SignUpRepo::kSignedUp << "";
        // On a failure with an unreadable body the user gets a fixed text and never the page's
        // markup.
        QTest::newRow("html") << 500 << QByteArray("<html>oops</html>") << int(K::Failed) << "Network error: Please try again" << "";
    }

    void signUpAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        accounttest::SessionFixture f;
        f.server.on("POST", "/api/v1/sign-up", FakeResponse::json(status, body));
        // The inputs are awkward on purpose: a plus sign in the address and spaces around the
        // name, both of which must arrive unchanged.
        const SignUpResult result =
            run(SignUpRepo(f.session, f.container).signUp("a+b@shop.io", " Ann ", "secret1"));
        QCOMPARE(int(result.kind), kind);
        QCOMPARE(result.message, message);
        QCOMPARE(f.storedToken(), stored);
        const auto request = f.server.lastRequest();
        // The count together with the positions of the first and last field pins the form to name,
        // email and password, with nothing added.
        QCOMPARE(request.formFields.size(), 3);
        QCOMPARE(request.formFields.at(0).first, QStringLiteral("name"));
        QCOMPARE(request.formField("name"), QStringLiteral(" Ann "));
        // A bare plus in a URL-encoded form decodes to a space, so this fails if the sender
        // doesn't escape it.
        QCOMPARE(request.formField("email"), QStringLiteral("a+b@shop.io"));
        QCOMPARE(request.formFields.at(2).first, QStringLiteral("password"));
        // Signing up happens before there is a session, so no bearer header may go out.
        QVERIFY(!request.hasHeader("Authorization"));
    }

    // A full answer fills the session in one go: both the currency and the token are in place once
    // the call returns.
    void verifiedCodeStoresCurrencyThenToken()
    {
        accounttest::SessionFixture f;
        f.server.on("POST", "/api/v1/submit-otp",
                    FakeResponse::json(200, R"({"message":"Verified","currency":{"name":"Euro","symbol":"€"},"token":"T-2"})"));
        const VerifyOtpResult result = run(SignUpRepo(f.session, f.container).verifyOTP("ann@shop.io", "123456"));
        QVERIFY(result.ok);
        QVERIFY(result.tokenStored);
        QCOMPARE(result.message, QStringLiteral("Verified"));
        QCOMPARE(f.storedToken(), QStringLiteral("T-2"));
        // The symbol is what gets stored, not the name "Euro" that came with it.
        QCOMPARE(f.session.currency(), QStringLiteral("€"));
        QCOMPARE(f.server.lastRequest().formField("otp"), QStringLiteral("123456"));
    }

    // Accepting the code and signing in are separate results: ok is true while tokenStored is
    // false, so a caller has to check both.
    void verifiedCodeWithoutToken()
    {
        accounttest::SessionFixture f;
        f.server.on("POST", "/api/v1/submit-otp", FakeResponse::json(200, R"({"message":"Verified"})"));
        const VerifyOtpResult result = run(SignUpRepo(f.session, f.container).verifyOTP("ann@shop.io", "123456"));
        QVERIFY(result.ok);
        QVERIFY(!result.tokenStored);
        QVERIFY(!f.hasStoredToken());
    }

    void verifiedCodeWhoseAnswerDoesNotRead_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("page not JSON") << QByteArray("<html>portal</html>");
        // The token here is readable, yet the malformed currency beside it makes the whole answer
        // unreadable, so T-3 must not be stored.
        QTest::newRow("currency a text") << QByteArray(R"({"currency":"EUR","token":"T-3"})");
    }

    // The code is taken on a 200 whatever it holds: nothing is stored, the user signs in.
    void verifiedCodeWhoseAnswerDoesNotRead()
    {
        QFETCH(QByteArray, body);
        accounttest::SessionFixture f;
        f.server.on("POST", "/api/v1/submit-otp", FakeResponse::json(200, body));
        const VerifyOtpResult result = run(SignUpRepo(f.session, f.container).verifyOTP("ann@shop.io", "123456"));
        QVERIFY(result.ok);
        QVERIFY(!result.tokenStored);
        // With nothing readable in the body, the message is the repository's own constant.
        QCOMPARE(result.message, QString::fromUtf8(SignUpRepo::kOtpVerified));
        QVERIFY(!f.hasStoredToken());
    }

    // The reason for the refusal is under "error" here, where the sign-up rows have it under
    // "message".
    void refusedCodeShowsTheError()
    {
        accounttest::SessionFixture f;
        f.server.on("POST", "/api/v1/submit-otp", FakeResponse::json(422, R"({"error":"Invalid OTP"})"));
        const VerifyOtpResult result = run(SignUpRepo(f.session, f.container).verifyOTP("ann@shop.io", "000000"));
        QVERIFY(!result.ok);
        QCOMPARE(result.message, QStringLiteral("Invalid OTP"));
    }

    // Data read under one token must not show under the next. The test loads business details as
    // the first user, verifies a code that brings a new token, and expects the old details to be
    // gone.
    void aNewSessionDropsTheSessionsData()
    {
        accounttest::SessionFixture f;
        f.server.on("GET", "/api/v1/business", FakeResponse::json(200, R"({"data":{"companyName":"Old"}})"));
        f.storeToken("OLD");
        // Waits until the old details are really loaded; otherwise the last check could pass with
        // nothing there to drop.
        QVERIFY(orvella::test::waitUntil([&] { return f.container.read(businessInfoProvider).hasData(); }));
        f.server.on("POST", "/api/v1/submit-otp", FakeResponse::json(200, R"({"message":"ok","token":"NEW"})"));
        QVERIFY(run(SignUpRepo(f.session, f.container).verifyOTP("ann@shop.io", "123456")).ok);
        // Either outcome will do: the provider has left the container, or it is there without
        // data. Asking contains first keeps read from being called for a provider that is gone.
        QVERIFY(!f.container.contains(businessInfoProvider) || !f.container.read(businessInfoProvider).hasData());
    }

    // One table serves three calls, and the path in the first column also decides which repository
    // method the partner runs.
    void resetCalls_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        QTest::newRow("sent") << "/send-reset-code" << 200 << QByteArray(R"({"message":"Code sent"})") << true << "Code sent";
        QTest::newRow("sent, no message") << "/send-reset-code" << 200 << QByteArray(R"({"status":true})") << true
                                          << ForgotPassRepo::kCodeSent;
        QTest::newRow("unknown address") << "/send-reset-code" << 404 << QByteArray(R"({"message":"No user"})") << false << "No user";
        // Both keys are present, and "error" wins over "message".
        QTest::newRow("code refused") << "/verify-reset-code" << 422 << QByteArray(R"({"error":"Wrong code","message":"x"})")
                                      << false << "Wrong code";
        // A 200 is done whatever its body holds: the fixed text, never a request to do it again.
        QTest::newRow("sent, page not JSON") << "/send-reset-code" << 200
                                             << QByteArray("<html><body>Sign in to the Wi-Fi</body></html>")
                                             << true << ForgotPassRepo::kCodeSent;
        QTest::newRow("sent, message not text") << "/send-reset-code" << 200 << QByteArray(R"({"message":5})") << true
                                                << ForgotPassRepo::kCodeSent;
        // An empty body isn't even valid JSON, but the 200 is enough for the code to count as
        // verified.
        QTest::newRow("code ok without body") << "/verify-reset-code" << 200 << QByteArray("") << true
                                              << ForgotPassRepo::kCodeVerified;
        QTest::newRow("code ok, no message") << "/verify-reset-code" << 200 << QByteArray("{}") << true
                                             << ForgotPassRepo::kCodeVerified;
        // The opposite case to the unreadable 200 rows: the status fails the call, and the
        // unreadable body only decides that the fixed network text is shown.
        QTest::newRow("reset refused unreadable") << "/password-reset" << 500 << QByteArray("<html/>") << false
                                                  << "Network error: Please try again";
        QTest::newRow("reset") << "/password-reset" << 200 << QByteArray(R"({"message":"Changed"})") << true << "Changed";
    }

    void resetCalls()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        accounttest::SessionFixture f;
        f.server.on("POST", "/api/v1" + path, FakeResponse::json(status, body));
        ForgotPassRepo repo;
        AccountReply reply;
        // A path other than the first two runs resetPass, so a row for a new endpoint needs its
        // own branch here.
        if (path == "/send-reset-code")
            reply = run(repo.forgotPass("ann@shop.io"));
        else if (path == "/verify-reset-code")
            reply = run(repo.verifyOTPForgotPass("ann@shop.io", "A1B2C3"));
        else
            reply = run(repo.resetPass("ann@shop.io", "new-secret"));
        QCOMPARE(reply.ok, ok);
        QCOMPARE(reply.message, message);
        const auto request = f.server.lastRequest();
        // For an empty list value(0) gives a blank pair, so a request without fields fails the
        // comparison instead of stopping the program.
        QCOMPARE(request.formFields.value(0).first, QStringLiteral("email"));
        // The code and the new password are each checked only for the call that sends them.
        if (path == "/verify-reset-code")
            QCOMPARE(request.formField("code"), QStringLiteral("A1B2C3"));
        if (path == "/password-reset")
            QCOMPARE(request.formField("password"), QStringLiteral("new-secret"));
    }

    // The resend follows the same rule as the calls above: a 200 is a success with or without a
    // readable message, and other answers show the server's reason.
    void resendAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        QTest::newRow("sent") << 200 << QByteArray(R"({"message":"New code sent"})") << true << "New code sent";
        QTest::newRow("sent, page not JSON") << 200 << QByteArray("<html>Log in to the hotel Wi-Fi</html>") << true
                                             << SignUpRepo::kOtpResent;
        QTest::newRow("refused") << 429 << QByteArray(R"({"error":"Too many requests"})") << false << "Too many requests";
    }

    void resendAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        accounttest::SessionFixture f;
        // Each body goes out labelled as HTML, the JSON ones too. The first row still expects its
        // message, so the parser must go by the content and not by the content type.
        f.server.on("POST", "/api/v1/resend-otp", FakeResponse::text(status, body, "text/html"));
        const AccountReply reply = run(SignUpRepo(f.session, f.container).resendOTP("ann@shop.io"));
        QCOMPARE(reply.ok, ok);
        QCOMPARE(reply.message, message);
        QCOMPARE(f.server.lastRequest().formField("email"), QStringLiteral("ann@shop.io"));
    }

    // The fixed text stands in when a 200 has no message or can't be read; a refusal passes the
    // server's words on.
    void changePassword_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        QTest::newRow("changed") << 200 << QByteArray(R"({"message":"Password updated"})") << true << "Password updated";
        QTest::newRow("changed, no message") << 200 << QByteArray(R"({"data":null})") << true << ChangePassRepo::kChanged;
        QTest::newRow("changed, page not JSON") << 200 << QByteArray("<html>portal</html>") << true
                                                << ChangePassRepo::kChanged;
        QTest::newRow("wrong password") << 422 << QByteArray(R"({"message":"Current password is wrong"})") << false
                                        << "Current password is wrong";
        // A 401 is an ordinary refusal here: its message is shown, and the partner checks that the
        // token stays in place.
        QTest::newRow("401 like any other") << 401 << QByteArray(R"({"message":"Unauthenticated."})") << false << "Unauthenticated.";
    }

    void changePassword()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        accounttest::SessionFixture f;
        f.storeToken("T-7");
        f.server.on("POST", "/api/v1/change-password", FakeResponse::json(status, body));
        // The new password comes first and the current one second. Both are texts, so a swap would
        // compile; the form field checks below would catch it.
        const AccountReply reply = run(ChangePassRepo(f.session).changePass("new-secret", "old-secret"));
        QCOMPARE(reply.ok, ok);
        QCOMPARE(reply.message, message);
        const auto request = f.server.lastRequest();
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer T-7"));
        QCOMPARE(request.formField("current_password"), QStringLiteral("old-secret"));
        QCOMPARE(request.formField("password"), QStringLiteral("new-secret"));
        QCOMPARE(f.storedToken(), QStringLiteral("T-7")); // a 401 here signs nobody out
    }

    // The expected column holds each category as id, colon and name, so one text covers both the
    // content and the order of the list.
    void categories_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("names"); // "|"-joined, or the error
        // Missing fields get defaults instead of an error: no id gives 0, as in "0:Pharmacy", and
        // no name gives an empty text, as in "4:". A null description is accepted.
        QTest::newRow("list") << 200 << QByteArray(R"({"data":[{"id":3,"name":"Grocery","description":null},{"name":"Pharmacy"},{"id":4}]})")
                              << "3:Grocery|0:Pharmacy|4:";
        QTest::newRow("empty") << 200 << QByteArray(R"({"data":[]})") << "";
        // One field of the wrong type fails the whole list, and the error names the field, the
        // type found and the type expected.
        QTest::newRow("description a number") << 200 << QByteArray(R"({"data":[{"id":1,"name":"A","description":5}]})")
                                              << "Error fetching business categories: \"description\" is an integer where a text was expected";
        // Unlike an empty list, a missing list is an error, so a caller can tell "no categories"
        // from an answer of the wrong shape.
        QTest::newRow("data missing") << 200 << QByteArray(R"({"message":"ok"})")
                                      << "Error fetching business categories: \"data\" is missing where a list was expected";
        QTest::newRow("data an object") << 200 << QByteArray(R"({"data":{}})")
                                        << "Error fetching business categories: \"data\" is an object where a list was expected";
        // On a refused status the server's own message, "x", is not shown; a fixed text takes its
        // place.
        QTest::newRow("refused") << 500 << QByteArray(R"({"message":"x"})")
                                 << "Error fetching business categories: Exception: Failed to fetch business categories";
    }

    void categories()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, names);
        accounttest::SessionFixture f;
        f.storeToken("T-1");
        f.server.on("GET", "/api/v1/business-categories", FakeResponse::json(status, body));
        QString shown;
        // This repository throws where the others return a reply. Only ApiError is turned into
        // text for the comparison, so an exception of another type fails the test.
        try {
            const BusinessCategoryList list = run(BusinessCategoryRepository(f.sessionContext).getBusinessCategories());
            QStringList parts;
            for (const BusinessCategory& c : list)
                parts.append(QString::number(c.id) + ':' + c.name);
            shown = parts.join('|');
        } catch (const ApiError& e) {
            shown = e.message();
        }
        QCOMPARE(shown, names);
        QCOMPARE(f.server.lastRequest().header("Authorization"), QByteArray("Bearer T-1"));
    }

    // Follows a complete business profile with a logo into the multipart request, part by part.
    void businessSetupBody()
    {
        accounttest::SessionFixture f;
        f.storeToken("T-3");
        QTemporaryDir dir;
        const QString logo = dir.filePath("shop logo.png");
        {
            // The inner block closes the file before the upload starts, so its bytes are written
            // out and not still in a buffer.
            QFile file(logo);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("PNGDATA");
        }
        f.server.on("POST", "/api/v1/business", FakeResponse::json(200, R"({"message":"ok"})"));
        BusinessSetupRequest request;
        request.companyName = " Corner Shop ";
        request.businessCategoryId = "7";
        request.address = "1 Main St";
        // Blank but set: it must be sent as the three spaces it is, not dropped as empty.
        request.phoneNumber = "   ";
        request.logoPath = logo;
        const AccountReply reply = run(BusinessSetupRepo(f.session, f.container).businessSetup(request));
        QVERIFY(reply.ok);
        // The success text is fixed; the server's "ok" is not passed on.
        QCOMPARE(reply.message, QStringLiteral("Profile setup successful!"));
        const auto sent = f.server.lastRequest();
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer T-3"));
        QStringList names;
        for (const auto& part : sent.parts)
            names.append(QString::fromLatin1(part.name));
        // Pins the exact part names and their order, with the picture last. The spelling is mixed,
        // and each name has to stay as it is.
        QCOMPARE(names, QStringList({"companyName", "business_category_id", "address", "phoneNumber", "pictureUrl"}));
        QCOMPARE(sent.part("companyName")->text(), QStringLiteral(" Corner Shop "));
        QCOMPARE(sent.part("phoneNumber")->text(), QStringLiteral("   "));
        QVERIFY(sent.part("pictureUrl")->hasFilename);
        // Only the file's own name goes out, without its folder, and the space in it is kept.
        QCOMPARE(sent.part("pictureUrl")->filename, QByteArray("shop logo.png"));
        QCOMPARE(sent.part("pictureUrl")->body, QByteArray("PNGDATA"));
    }

    // Two failures in turn on one fixture: a logo that can't be read, then a status that isn't
    // accepted.
    void businessSetupFailures()
    {
        accounttest::SessionFixture f;
        BusinessSetupRequest request;
        request.companyName = "Shop";
        request.businessCategoryId = "1";
        request.logoPath = "/nowhere/logo.png";
        AccountReply reply = run(BusinessSetupRepo(f.session, f.container).businessSetup(request));
        QVERIFY(!reply.ok);
        QVERIFY(reply.message.startsWith("Failed to upload image: "));
        // The logo is read before anything is sent, so a bad path costs no request and leaves no
        // half-made profile on the server.
        QCOMPARE(f.server.requestCount(), 0);

        // Without a logo path the setup goes ahead with no picture, so the second call does reach
        // the server.
        request.logoPath.reset();
        f.server.on("POST", "/api/v1/business", FakeResponse::json(201, R"({"message":"created"})"));
        reply = run(BusinessSetupRepo(f.session, f.container).businessSetup(request));
        QVERIFY(!reply.ok);
        // A 201 counts as a failure here as well, and the message carries the raw body, not the
        // "message" text inside it.
        QCOMPARE(reply.message, QStringLiteral(R"(Profile setup failed: {"message":"created"})"));
        // Just the company name and the category were set. Address, phone number and logo are left
        // out of the request instead of being sent as empty parts.
        QCOMPARE(f.server.lastRequest().parts.size(), 2);
    }

    void deleteAccount_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        // An empty body is fine on a 200, as the success text is fixed.
        QTest::newRow("deleted") << 200 << QByteArray("") << true << "Account deleted successfully";
        QTest::newRow("wrong password") << 422 << QByteArray(R"({"message":"Password is incorrect"})") << false << "Password is incorrect";
        // The fallback text differs from the "Network error" one of the sign-up and reset calls.
        QTest::newRow("unreadable") << 500 << QByteArray("<html/>") << false << "Something went wrong";
    }

    // The password travels as the only part of a multipart body, next to the bearer token that
    // names the account.
    void deleteAccount()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        accounttest::SessionFixture f;
        f.storeToken("T-4");
        f.server.on("POST", "/api/v1/business-delete", FakeResponse::json(status, body));
        const AccountReply reply = run(DeleteAccountRepository(f.session).deleteAccount("secret1"));
        QCOMPARE(reply.ok, ok);
        QCOMPARE(reply.message, message);
        const auto request = f.server.lastRequest();
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer T-4"));
        QCOMPARE(request.parts.size(), 1);
        QCOMPARE(request.part("password")->text(), QStringLiteral("secret1"));
        // Checked for the successful row too: after a deletion the token is still stored, so
        // ending the session is up to the caller.
        QVERIFY(f.hasStoredToken()); // the repository signs nobody out
    }
};

// Runs the tests on a QCoreApplication, which has the event loop that run needs but no display.
// The moc include after it is required because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_GUILESS_MAIN(TestAccountLogic)
#include "test_account_logic.moc"
