/*
 * Runs the sign-in call and the start-up decisions against a fake server, without a window. The
 * tests build a fresh SessionFixture, set the server's answers and the stored preferences, drive
 * the code to its end and then check the outcome, what the session stored and, where it matters,
 * what the server received. The request time limits and the selected language live outside the
 * fixture, so a test that depends on them has to set them first or put them back.
 */
#include "auth/logic/log_in_repo.h"
#include "auth/logic/splash_startup.h"
#include "auth_fixture.h"
#include "core/json/json.h"
#include "core/session/business_info_provider.h"
#include "core/l10n/language_change_provider.h"
#include "core/l10n/language_tables.h"
#include "core/net/request_timeouts.h"
#include "support/request_barrier.h"
#include "support/wait.h"

#include <QSignalSpy>
#include <QTest>

using namespace orvella;
using authtest::SessionFixture;
using orvella::test::FakeResponse;

Q_DECLARE_METATYPE(orvella::LogInOutcome::Kind)

namespace {

// Gives the text of the parser's own error for these bytes, so that a row can expect the exact
// message without repeating the parser's wording. Bytes that parse give an empty string.
QString htmlDecodeMessage(const QByteArray& html)
{
    try {
        parseJson(html);
    } catch (const JsonError& e) {
        return e.message();
    }
    return {};
}

} // namespace

class TestAuthLogic final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The rows cover where the token may stand, which status means what, and bodies of the wrong
    // shape. "setUp" is compared for signed-in rows only; in the other rows its value has no
    // effect.
    void signInAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("html");
        QTest::addColumn<LogInOutcome::Kind>("kind");
        QTest::addColumn<bool>("setUp");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored"); // the stored token; empty: none

        using K = LogInOutcome::Kind;
        const QByteArray page = "<!DOCTYPE html><html><body>Server Error</body></html>";
        QTest::newRow("token at top level") << 200 << QByteArray(R"({"token":"abc","data":{"is_setup":true}})")
                                            << false << K::SignedIn << true << QString() << "abc";
        QTest::newRow("token under data, not set up")
            << 200 << QByteArray(R"({"data":{"token":"xyz","is_setup":false}})") << false << K::SignedIn << false
            << QString() << "xyz";
        // With a token in both places the outer one is stored. "is_setup" is missing here, and a
        // missing flag counts as set up.
        QTest::newRow("top level wins over data")
            << 200 << QByteArray(R"({"token":"top","data":{"token":"inner"}})") << false << K::SignedIn << true
            << QString() << "top";
        // A number is taken as a token too and stored as its digits, 12345 becoming "12345".
        QTest::newRow("numeric token, no data") << 200 << QByteArray(R"({"token":12345})") << false << K::SignedIn
                                                << true << QString() << "12345";
        QTest::newRow("200 without a token") << 200 << QByteArray(R"({"message":"Login successful","data":{}})")
                                             << false << K::Failed << true << "Login failed" << QString();
        // A token of blanks counts as no token, so a 200 still fails and nothing is stored.
        QTest::newRow("200 with a blank token") << 200 << QByteArray(R"({"token":"   "})") << false << K::Failed
                                                << true << "Login failed" << QString();
        // A 201 means that a one-time code was asked for, not that the user is signed in, so no
        // token is stored.
        QTest::newRow("201 with a message") << 201 << QByteArray(R"({"message":"Code sent to a@b.c"})") << false
                                            << K::OtpRequested << true << "Code sent to a@b.c" << QString();
        QTest::newRow("201 without a message") << 201 << QByteArray("{}") << false << K::OtpRequested << true
                                               << "OTP Sent" << QString();
        QTest::newRow("422 with a message")
            << 422 << QByteArray(R"({"message":"The provided credentials are incorrect."})") << false << K::Failed
            << true << "The provided credentials are incorrect." << QString();
        QTest::newRow("403 without a message") << 403 << QByteArray(R"({"errors":[]})") << false << K::Failed
                                               << true << "Login failed" << QString();
        // The page is not JSON, so the outcome carries the parser's error behind "Error: " and not
        // the page's own text.
        QTest::newRow("500 with an HTML page") << 500 << page << true << K::Failed << true
                                               << "Error: " + htmlDecodeMessage(page) << QString();
        // A flag of the wrong type fails the whole sign-in: the good token beside it is not
        // stored.
        QTest::newRow("is_setup of another kind")
            << 200 << QByteArray(R"({"token":"t","data":{"is_setup":"yes"}})") << false << K::Failed << true
            << "Error: \"is_setup\" is a text where a boolean was expected" << QString();
        QTest::newRow("data of another kind") << 200 << QByteArray(R"({"token":"t","data":[1]})") << false
                                              << K::Failed << true
                                              << "Error: \"data\" is an array where an object was expected"
                                              << QString();
    }

    // Sends one sign-in per row and checks the outcome, the stored state and the request itself.
    // The stored token and the "skip_on_boding" preference go together: both are set on success,
    // neither otherwise.
    void signInAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, html);
        QFETCH(LogInOutcome::Kind, kind);
        QFETCH(bool, setUp);
        QFETCH(QString, message);
        QFETCH(QString, stored);

        SessionFixture f;
        f.server.on("POST", "/api/v1/sign-in", html ? FakeResponse::html(status, body) : FakeResponse::json(status, body));
        // The spaces around the e-mail show that it is not trimmed. The password holds a plus, a
        // space and an ampersand, which a form body must escape: a bare "&" would end the field
        // and a bare "+" would be read as a space.
        const LogInOutcome outcome =
            QCoro::waitFor(LogInRepo(f.session, f.container).logIn(QStringLiteral(" ann@shop.io "), QStringLiteral("pa+ss w&rd")));

        QCOMPARE(outcome.kind, kind);
        if (kind == LogInOutcome::Kind::SignedIn)
            QCOMPARE(outcome.businessSetUp, setUp);
        QCOMPARE(outcome.message, message);
        if (stored.isEmpty()) {
            QVERIFY(!f.hasStoredToken());
            QVERIFY(!f.hasPreference(QStringLiteral("skip_on_boding")));
        } else {
            QCOMPARE(f.storedToken(), stored);
            QCOMPARE(f.fakes.preferences->values.value(QStringLiteral("skip_on_boding")).toBool(), true);
        }

        // What the server received: the two fields as typed, "Accept" and no token.
        const auto requests = f.server.requestsTo("POST", "/api/v1/sign-in");
        QCOMPARE(requests.size(), 1);
        const auto& request = requests.first();
        QCOMPARE(request.formField(QStringLiteral("email")), QStringLiteral(" ann@shop.io "));
        QCOMPARE(request.formField(QStringLiteral("password")), QStringLiteral("pa+ss w&rd"));
        QCOMPARE(request.header("Accept"), QByteArray("application/json"));
        QVERIFY(!request.hasHeader("Authorization"));
    }

    void currencyOfTheAnswer_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("name");
        QTest::newRow("stored") << QByteArray(R"({"token":"t","data":{"currency":{"name":"Euro","symbol":"€"}}})")
                                << QStringLiteral("€") << QStringLiteral("Euro");
        // Only the name is sent, so the symbol falls back to "$" while "Taka" is kept.
        QTest::newRow("missing parts take the defaults")
            << QByteArray(R"({"token":"t","data":{"currency":{"name":"Taka"}}})") << QStringLiteral("$")
            << QStringLiteral("Taka");
        // A text where an object belongs is passed over and the sign-in still succeeds, unlike
        // "is_setup" of the wrong type, which fails it.
        QTest::newRow("unusable currency is ignored") << QByteArray(R"({"token":"t","data":{"currency":"EUR"}})")
                                                      << QString() << QString();
    }

    void currencyOfTheAnswer()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, symbol);
        QFETCH(QString, name);
        SessionFixture f;
        f.server.on("POST", "/api/v1/sign-in", FakeResponse::json(200, body));
        const LogInOutcome outcome = QCoro::waitFor(LogInRepo(f.session, f.container).logIn("a@b", "secret"));
        QCOMPARE(outcome.kind, LogInOutcome::Kind::SignedIn);
        QCOMPARE(f.storedToken(), QStringLiteral("t"));
        QCOMPARE(f.preference(QStringLiteral("currency")), symbol);
        QCOMPARE(f.preference(QStringLiteral("currencyName")), name);
        if (!symbol.isEmpty())
            QCOMPARE(f.session.currency(), symbol);
    }

    // Signing in as another user must not leave the previous user's business record in the
    // provider, or the new user would see the old shop. The record is read once, the sign-in
    // follows, and the next read has to go to the server again.
    void signInDropsTheEarlierSessionsRecord()
    {
        SessionFixture f;
        f.storeToken(QStringLiteral("old"));
        f.server.on("GET", "/api/v1/business",
                    FakeResponse::json(200, R"({"data":{"companyName":"Old shop","user":{"id":1}}})"));
        QCoro::waitFor(f.container.future(businessInfoProvider));

        f.server.on("GET", "/api/v1/business",
                    FakeResponse::json(200, R"({"data":{"companyName":"New shop","user":{"id":2}}})"));
        f.server.on("POST", "/api/v1/sign-in", FakeResponse::json(200, R"({"token":"new"})"));
        // Forgets the requests made so far, so that the count below holds only the read after the
        // sign-in; the answers set above are still needed.
        f.server.clear();
        QCoro::waitFor(LogInRepo(f.session, f.container).logIn("a@b", "secret"));

        const BusinessInformationModel record = QCoro::waitFor(f.container.future(businessInfoProvider));
        QCOMPARE(record.data->companyName.value_or(QString()), QStringLiteral("New shop"));
        const auto reads = f.server.requestsTo("GET", "/api/v1/business");
        QCOMPARE(reads.size(), 1);
        QCOMPARE(reads.first().header("Authorization"), QByteArray("Bearer new"));
    }

    void unreachableServerFails()
    {
        SessionFixture f;
        // This answer would sign the user in, so the test fails if the changed address below is
        // not used.
        f.server.on("POST", "/api/v1/sign-in", FakeResponse::json(200, R"({"token":"t"})"));
        // Port 1 on the local machine normally has no listener, so the connection is refused at
        // once.
        APIConfig::overrideDomain(QStringLiteral("http://127.0.0.1:1/"));
        const LogInOutcome outcome = QCoro::waitFor(LogInRepo(f.session, f.container).logIn("a@b", "secret"));
        QCOMPARE(outcome.kind, LogInOutcome::Kind::Failed);
        QVERIFY2(outcome.message.startsWith(QStringLiteral("Error: ")), qPrintable(outcome.message));
        // "Error: " is 7 characters long, so more than 7 means that a reason follows it.
        QVERIFY(outcome.message.size() > 7);
        QVERIFY(!f.hasStoredToken());
    }

    // A sign-in that gets no answer (the connection goes away, or the server never answers) is
    // sent once, stores nothing and fails as a read does: a sign-in saves nothing, so it waits
    // the read's bound and never says the request "may have" been saved.
    void aSignInWithoutAnAnswer_data()
    {
        // 0 drops the connection, 1 resets it and 2 leaves the request unanswered.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message"); // empty: the transport's own text
        QTest::newRow("connection closed") << 0 << QString();
        QTest::newRow("connection reset") << 1 << QString();
        QTest::newRow("no answer in time") << 2 << QStringLiteral("Error: The server did not answer in time.");
    }
    void aSignInWithoutAnAnswer()
    {
        QFETCH(int, answer);
        QFETCH(QString, message);
        SessionFixture f;
        // The write bound is long: a sign-in that waited for it would not end within the test's.
        setRequestTimeouts({ std::chrono::milliseconds(200), std::chrono::milliseconds(60000) });
        const FakeResponse none = answer == 0 ? FakeResponse::droppedConnection()
            : answer == 1                     ? FakeResponse::resetConnection()
                                              : FakeResponse::hanging();
        // The queued answer is meant for the first request and the standing one for any after it.
        // A repeated sign-in would therefore succeed with "second-copy" and show up in the kind,
        // the count and the stored token.
        f.server.enqueue("POST", "/api/v1/sign-in", none);
        f.server.on("POST", "/api/v1/sign-in", FakeResponse::json(200, R"({"token":"second-copy"})"));
        std::optional<LogInOutcome> outcome;
        // The lambda is kept in a named variable because its captures live in the lambda object,
        // not in the coroutine, and are used until the sign-in ends.
        auto run = [&]() -> QCoro::Task<void> {
            outcome = co_await LogInRepo(f.session, f.container).logIn("a@b", "secret");
        };
        auto running = run();
        // The read bound of 200 ms ends the third row well inside these 10 seconds; the write
        // bound of 60 seconds would not.
        const bool ended = orvella::test::waitUntil([&] { return outcome.has_value(); }, 10000);
        // Put back before the first check, because a failing check returns from the test and would
        // leave the changed bounds to the tests that follow.
        setRequestTimeouts({});
        QVERIFY(ended);
        QCOMPARE(outcome->kind, LogInOutcome::Kind::Failed);
        if (message.isEmpty())
            QVERIFY2(outcome->message.startsWith(QStringLiteral("Error: ")) && outcome->message.size() > 8,
                     qPrintable(outcome->message));
        else
            QCOMPARE(outcome->message, message);
        QVERIFY2(!outcome->message.contains(QStringLiteral("may have")), qPrintable(outcome->message));
        QVERIFY(!outcome->message.contains(QStringLiteral("saved")));
        // A repeat still on its way would be missed by the count, so requests already sent are let
        // arrive first.
        QVERIFY(orvella::test::sentRequestsArrived(f.server));
        QCOMPARE(f.server.requestsTo("POST", "/api/v1/sign-in").size(), 1);
        QVERIFY(!f.hasStoredToken());
    }

    void startupRouting_data()
    {
        QTest::addColumn<QString>("token"); // "-": none stored
        QTest::addColumn<int>("status");    // answer to "/business"; 0: no call expected
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<StartDestination>("destination");

        const QByteArray record = authtest::kBusinessRecord;
        // "-" stands for no token at all, which a blank text could not express because blanks are
        // a case of their own.
        QTest::newRow("no token") << "-" << 0 << QByteArray() << StartDestination::SignIn;
        QTest::newRow("blank token") << "   " << 0 << QByteArray() << StartDestination::SignIn;
        QTest::newRow("accepted") << "tok" << 200 << record << StartDestination::Shell;
        QTest::newRow("refused 401") << "tok" << 401 << QByteArray(R"({"message":"Unauthenticated."})")
                                     << StartDestination::SignIn;
        // Only the server refusing the token ends the stored session; any other failure keeps it.
        QTest::newRow("403") << "tok" << 403 << QByteArray("{}") << StartDestination::Unconfirmed;
        QTest::newRow("404") << "tok" << 404 << QByteArray("{}") << StartDestination::Unconfirmed;
        QTest::newRow("500") << "tok" << 500 << QByteArray(R"({"message":"boom"})") << StartDestination::Unconfirmed;
        QTest::newRow("200 that is not JSON") << "tok" << 200 << QByteArray("<html></html>")
                                              << StartDestination::Unconfirmed;
        QTest::newRow("200 with a member of another kind")
            << "tok" << 200 << QByteArray(R"({"data":{"companyName":5}})") << StartDestination::Unconfirmed;
    }

    // Starts each row with a stored currency and the "skip_on_boding" flag set, so that the checks
    // can tell what a start-up removes from what it keeps.
    void startupRouting()
    {
        QFETCH(QString, token);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(StartDestination, destination);

        SessionFixture f;
        if (token != QLatin1String("-"))
            f.storeToken(token);
        f.fakes.preferences->setString(QStringLiteral("currency"), QStringLiteral("€"));
        f.fakes.preferences->setString(QStringLiteral("currencyName"), QStringLiteral("Euro"));
        f.fakes.preferences->setBool(QStringLiteral("skip_on_boding"), true);
        if (status)
            f.server.on("GET", "/api/v1/business", FakeResponse::json(status, body));

        SplashStartup startup(*f.fakes.reachability, f.session, f.sessionContext, nullptr);
        QCOMPARE(QCoro::waitFor(startup.nextPage()), destination);
        QVERIFY(orvella::test::sentRequestsArrived(f.server)); // the currency removal runs alongside

        const auto reads = f.server.requestsTo("GET", "/api/v1/business");
        QCOMPARE(reads.size(), status ? 1 : 0);
        if (status)
            QCOMPARE(reads.first().header("Authorization"), QByteArray("Bearer ") + token.toUtf8());
        // A failure text exists exactly when the session could not be confirmed; going to sign-in
        // is not reported as a failure.
        QCOMPARE(startup.failure().isEmpty(), destination != StartDestination::Unconfirmed);
        if (destination != StartDestination::SignIn) {
            QCOMPARE(f.storedToken(), token);
            QCOMPARE(f.preference(QStringLiteral("currency")), QStringLiteral("€"));
            QCOMPARE(f.preference(QStringLiteral("currencyName")), QStringLiteral("Euro"));
        } else {
            // Going to sign-in drops the currency. Only after a refusal by the server are the
            // token and the flag checked as well, since the other rows had no token or a blank
            // one.
            QVERIFY(!f.hasPreference(QStringLiteral("currency")));
            QVERIFY(!f.hasPreference(QStringLiteral("currencyName")));
            if (status) {
                QVERIFY(!f.hasStoredToken());
                QCOMPARE(f.fakes.preferences->values.value(QStringLiteral("skip_on_boding")).toBool(), false);
            }
        }
    }

    // The extra tries belong to the SplashStartup object, not to each call: the first check
    // offline takes 1 probe and 3 retries, so 4, and each later call takes one, giving 5 and then
    // 6.
    void probesBeforeTheDialog()
    {
        SessionFixture f;
        f.fakes.reachability->setOnline(false);
        SplashStartup startup(*f.fakes.reachability, f.session, f.sessionContext, nullptr);

        QCOMPARE(QCoro::waitFor(startup.checkReachable()), false);
        QCOMPARE(f.fakes.reachability->checkCount(), 4);
        // Each "Ok" with the internet still away: one probe.
        QCOMPARE(QCoro::waitFor(startup.checkReachable()), false);
        QCOMPARE(f.fakes.reachability->checkCount(), 5);
        f.fakes.reachability->setOnline(true);
        QCOMPARE(QCoro::waitFor(startup.checkReachable()), true);
        QCOMPARE(f.fakes.reachability->checkCount(), 6);
        QCOMPARE(startup.retryCount(), 3);
    }

    void reachableAtOnceTakesOneProbe()
    {
        SessionFixture f;
        SplashStartup startup(*f.fakes.reachability, f.session, f.sessionContext, nullptr);
        QCOMPARE(QCoro::waitFor(startup.checkReachable()), true);
        QCOMPARE(f.fakes.reachability->checkCount(), 1);
    }

    void documentLanguageAtStartup_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("selected");
        QTest::newRow("absent") << QString() << "en";
        QTest::newRow("stored") << "ar" << "ar";
    }

    void documentLanguageAtStartup()
    {
        QFETCH(QString, stored);
        QFETCH(QString, selected);
        SessionFixture f;
        if (!stored.isEmpty())
            f.fakes.preferences->setString(QStringLiteral("lang"), stored);
        // A value that no row expects, so that a language left over from an earlier row cannot
        // pass for the result.
        setSelectedLanguage(QStringLiteral("xx"));
        LanguageChangeProvider provider;
        QSignalSpy told(&provider, &LanguageChangeProvider::changed);
        SplashStartup startup(*f.fakes.reachability, f.session, f.sessionContext, &provider);
        startup.setLanguage();
        QCOMPARE(selectedLanguage(), selected);
        QCOMPARE(told.count(), 1);
        // The fallback is not written back: an "en" saved in the row without a stored language
        // would fail here.
        QVERIFY(!f.hasPreference(QStringLiteral("lang")) || stored == f.preference(QStringLiteral("lang")));
    }
};

// No window is needed, so the tests run on a core application, whose event loop carries the
// network replies.
QTEST_GUILESS_MAIN(TestAuthLogic)
#include "test_auth_logic.moc"
