/*
 * Drives the business record, the rights drawn from it, sign-out and the branch prompt end to end
 * against a local fake server. Each test builds its own Fixture, scripts the server's answers with
 * on(), then reads businessInfoProvider through the container or sends a request with
 * CustomHttpClient. What the session asks of the application lands in the host, where after-frame
 * tasks stay queued until the test calls runFrame(). The fixture signs in as "tok", so requests
 * carry "Bearer tok" until a test saves another token. An answer has to be scripted before the
 * read or request that needs it.
 */
#include "core/net/api_config.h"
#include "core/net/api_error.h"
#include "core/net/custom_http_client.h"
#include "core/net/http_client.h"
#include "core/net/request_timeouts.h"
#include "core/platform/fakes/fake_credential_store.h"
#include "core/platform/fakes/fake_preferences.h"
#include "core/session/branch_check.h"
#include "core/session/business_info_provider.h"
#include "core/session/business_repository.h"
#include "core/session/permission_service.h"
#include "core/session/session.h"
#include "core/session/session_context.h"
#include "core/session/session_providers.h"
#include "core/session/user_permission_notifier.h"
#include "core/state/provider_container.h"
#include "recording_session_host.h"
#include "support/request_barrier.h"
#include "support/fake_server.h"
#include "support/wait.h"

#include <QCoroTask>
#include <QTest>

using namespace orvella;
using orvella::test::FakeResponse;
using orvella::test::FakeServer;

namespace {

// The flags mix text and number on purpose: "1" and 1 both grant, "0" does not. The record
// therefore yields exactly products.read and sales.read.
const QByteArray kStaffRecord = R"({"message":"ok","data":{"companyName":"Kiosk","branch_count":0,
  "user":{"id":3,"visibility":{"products":{"read":"1","delete":"0"},"sales":{"read":1}}}}})";
// The user has no visibility member at all, which the decoder takes as full access rather than as
// no rights.
const QByteArray kOwnerRecord = R"({"message":"ok","data":{"companyName":"Other","user":{"id":1}}})";

// Member order matters: session holds on to store and prefs, and context to session and host, so
// each is declared after what it uses. Destruction runs in reverse, so the container goes first,
// while the context installed in it still exists.
struct Fixture
{
    FakeServer server;
    fakes::FakeCredentialStore store;
    fakes::FakePreferences prefs;
    Session session { store, prefs };
    RecordingSessionHost host;
    SessionContext context { session, host };
    state::ProviderContainer container;

    Fixture()
    {
        // The domain is set through a static call, not held by the fixture, so every fixture
        // points it at its own server before anything is sent.
        APIConfig::overrideDomain(server.baseUrl().toString());
        installSessionContext(container, context);
        // Tests that sign out twice wait for the guard to run out; 100 ms keeps that wait short.
        context.setSignOutGuardInterval(std::chrono::milliseconds(100));
        QCoro::waitFor(session.saveUserData(QStringLiteral("tok")));
    }

    // Reading the provider is also what starts the fetch, so this works as the first access in a
    // test. The result of waitUntil is not looked at; the caller gets whatever the provider holds
    // when the wait ends.
    state::AsyncValue<BusinessInformationModel> settledRecord()
    {
        orvella::test::waitUntil([&] { return !container.read(businessInfoProvider).isLoading(); });
        return container.read(businessInfoProvider);
    }
    // A new PermissionService on each call answers from the container's present state, so the same
    // key can be asked before and after a reload.
    bool has(const QString& key) { return PermissionService(container).hasPermission(key); }
};

// Runs a task to its end and returns either its result or the text of the exception it threw. The
// catch sits inside a coroutine because QCoro::waitFor does not return from a task that throws. T
// must not be QString, or the two alternatives could not be told apart.
template <class T>
std::variant<T, QString> attempt(QCoro::Task<T> task)
{
    auto run = [&]() -> QCoro::Task<std::variant<T, QString>> {
        try {
            co_return co_await std::move(task);
        } catch (const std::exception& e) {
            co_return QString::fromUtf8(e.what());
        }
    };
    // The lambda captures by reference, so run and task must outlive the coroutine; blocking here
    // keeps both alive until it has finished.
    return QCoro::waitFor(run());
}

} // namespace

class TestBusinessAccess final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void staffPermissionsFromRecord()
    {
        Fixture f;
        f.server.on("GET", "/api/v1/business", FakeResponse::json(kStaffRecord));
        QVERIFY(!f.has("products.read")); // nothing before the record arrives
        QVERIFY(f.settledRecord().hasData());
        QVERIFY(f.has("products.read"));
        QVERIFY(f.has("sales.read"));
        QVERIFY(!f.has("products.delete"));
        // Keys are compared with case, so a capital P is a different key and is refused.
        QVERIFY(!f.has("Products.read"));
        QVERIFY(!f.has("bank_create_permit"));
        QCOMPARE(f.container.read(userPermissionProvider).state(), (QStringList { "products.read", "sales.read" }));
        // All the checks above share one fetched record; a second request would mean that a
        // permission check fetches by itself.
        QCOMPARE(f.server.requestCount(), 1);
        QCOMPARE(f.server.lastRequest().header("Authorization"), QByteArray("Bearer tok"));
        // The write client asks the same question.
        HttpClient http;
        CustomHttpClient client(http, f.context);
        QVERIFY(client.hasPermission("products.read"));
        QVERIFY(!client.hasPermission("products.delete"));
    }

    // Full access is not a list of keys: it also passes keys that appear nowhere in the record,
    // whatever their form.
    void ownerPassesEveryKey()
    {
        Fixture f;
        f.server.on("GET", "/api/v1/business", FakeResponse::json(kOwnerRecord));
        QVERIFY(f.settledRecord().hasData());
        QVERIFY(f.has("products.delete"));
        QVERIFY(f.has("rack_delete_permit"));
        QVERIFY(f.has(permitKey(Permit::categoriesUpdate)));
    }

    void failedFetches_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("message");
        // The JSON is valid, but 1.0 is not accepted for an integer flag. The decode error names
        // the member in quotes, which is what the row looks for.
        QTest::newRow("integer flag as 1.0")
            << FakeResponse::json(R"({"data":{"show_note":1.0,"user":{"id":1}}})") << "\"show_note\"";
        QTest::newRow("500 with JSON")
            << FakeResponse::json(500, R"({"message":"boom"})")
            << R"(Failed to fetch business data: 500 - {"message":"boom"})";
        // The HTML page itself is not quoted: the message carries a JSON maintenance text in its
        // place.
        QTest::newRow("503 with an HTML page")
            << FakeResponse::html(503, "<!DOCTYPE html><p>down</p>")
            << R"(Failed to fetch business data: 503 - {"error":"Server under maintenance. Please try again later."})";
        QTest::newRow("not JSON") << FakeResponse::json("{oops") << "";
    }
    // A first fetch that fails must leave no rights at all. This matters because a record without
    // visibility means full access, so a failure must not be mistaken for such a record.
    void failedFetches()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, message);
        Fixture f;
        f.server.on("GET", "/api/v1/business", answer);
        const auto value = f.settledRecord();
        QVERIFY(value.hasError());
        QVERIFY2(value.errorMessage().contains(message), qPrintable(value.errorMessage()));
        QVERIFY(!f.has("products.read"));
        QVERIFY(!f.container.read(userPermissionProvider).hasFullAccess());
        // The branch prompt fails with the same error and opens nothing.
        bool opened = false;
        // The prompt needs the record to decide, so the fetch error comes out of the task. Holding
        // a QString here means that it threw instead of answering true or false.
        const auto checked = attempt(checkActionWhenNoBranch(f.container, std::nullopt, [&] { opened = true; }));
        QVERIFY(std::holds_alternative<QString>(checked));
        QVERIFY(!opened);
    }

    // However large the refusal, its message quotes only the start of it.
    void aLargeRefusalIsQuotedByItsStart()
    {
        Fixture f;
        // Just over 2 MiB, far beyond what any message should carry.
        const QByteArray page = "<p>" + QByteArray(2 * 1024 * 1024, 'x') + "</p>";
        f.server.on("GET", "/api/v1/business", FakeResponse::text(500, page));
        const auto value = f.settledRecord();
        QVERIFY(value.hasError());
        const QString prefix = QStringLiteral("Failed to fetch business data: 500 - ");
        // On failure only the first 300 characters are printed, so a message that was not cut does
        // not flood the test log.
        QVERIFY2(value.errorMessage().contains(prefix), qPrintable(value.errorMessage().left(300)));
        // Allows 220 characters after the prefix for the quoted start of the page and the mark
        // that ends it.
        QVERIFY2(value.errorMessage().size() <= prefix.size() + 220, qPrintable(QString::number(value.errorMessage().size())));
        // U+2026 is the ellipsis, which shows the reader that the text was cut.
        QVERIFY(value.errorMessage().endsWith(QChar(0x2026)));
    }

    // Only an answer changes the rights: after a good read, a reload that fails in any way
    // keeps the keys it had (a failed read is not "no permission"), while and after it fails;
    // a reload that answers with another record takes its keys.
    void aReloadChangesTheKeysOnlyByAnAnswer_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("answered");
        // This answer never comes, so only the shortened time limits set in the test can end the
        // reload.
        QTest::newRow("no answer in time") << FakeResponse::hanging() << false;
        // The 100 ms delay keeps the reload in flight while the test checks the loading state, yet
        // stays below the limits of 200 and 300 ms, so the answer itself decides the outcome.
        QTest::newRow("500") << FakeResponse::json(500, R"({"message":"x"})").withDelay(100) << false;
        QTest::newRow("unreadable body") << FakeResponse::json("{oops").withDelay(100) << false;
        QTest::newRow("connection dropped") << FakeResponse::droppedConnection() << false;
        QTest::newRow("another record") << FakeResponse::json(kOwnerRecord).withDelay(100) << true;
    }
    void aReloadChangesTheKeysOnlyByAnAnswer()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, answered);
        Fixture f;
        f.server.on("GET", "/api/v1/business", FakeResponse::json(kStaffRecord));
        QVERIFY(f.settledRecord().hasData());
        QVERIFY(!f.container.read(userPermissionProvider).hasFullAccess());
        // Shortened only after the first good read, so that the limits bear on the reload alone.
        setRequestTimeouts({ std::chrono::milliseconds(200), std::chrono::milliseconds(300) });
        f.server.on("GET", "/api/v1/business", answer);
        f.container.refresh(businessInfoProvider);
        QVERIFY(f.container.read(businessInfoProvider).isLoading());
        QVERIFY(f.has("products.read")); // previous keys stay while loading
        const auto settled = f.settledRecord();
        // Reset before the comparisons below, because a failing QCOMPARE returns from the test at
        // once and the short limits would carry over into later tests.
        setRequestTimeouts({});
        QCOMPARE(settled.hasError(), !answered);
        // The only answering row sends the owner record, so full access appears exactly when an
        // answer was taken.
        QCOMPARE(f.container.read(userPermissionProvider).hasFullAccess(), answered);
        if (answered)
            return;
        QVERIFY(f.has("products.read"));
        QVERIFY(f.has("sales.read"));
        QVERIFY(!f.has("products.delete"));
        QCOMPARE(f.container.read(userPermissionProvider).state(), (QStringList { "products.read", "sales.read" }));
    }

    // A 401 on a read is not reported as an error: the provider settles on an empty record, and
    // the return to sign-in is queued for the next frame. Until then the token and the page stack
    // stay as they are.
    void readUnauthorizedReturnsToSignIn()
    {
        Fixture f;
        f.server.on("GET", "/api/v1/business", FakeResponse::json(401, R"({"message":"Unauthenticated."})"));
        const auto value = f.settledRecord();
        QVERIFY(value.hasData());
        QVERIFY(!value.requireValue().data); // an empty record
        QVERIFY(f.host.replacements.isEmpty());
        QVERIFY(f.store.entries.contains("pos_token"));
        f.host.runFrame();
        // The frame only starts the work; the navigation follows asynchronously, so it has to be
        // waited for.
        QVERIFY(orvella::test::waitUntil([&] { return !f.host.replacements.isEmpty(); }));
        QCOMPARE(f.host.replacements, QStringList { "/loginForm" });
        QVERIFY(!f.store.entries.contains("pos_token"));
        // A refused read goes back to sign-in without a notice, unlike a refused write.
        QVERIFY(f.host.errors.isEmpty());
    }

    // The caller still receives the 401 response, while the expiry notice and the sign-out wait
    // for the next frame.
    void writeUnauthorizedSignsOut()
    {
        Fixture f;
        f.server.on("POST", "/api/v1/units", FakeResponse::json(401, R"({"message":"Unauthenticated."})"));
        f.server.on("GET", "/api/v1/sign-out", FakeResponse::json(R"({"message":"bye"})"));
        HttpClient http;
        CustomHttpClient client(http, f.context);
        const auto r = attempt(client.post(APIConfig::url() + "/units", FormFields { { "name", "Box" } }));
        QCOMPARE(std::get<HttpResponse>(r).statusCode, 401);
        QVERIFY(f.host.errors.isEmpty()); // not before the frame
        f.host.runFrame();
        QCOMPARE(f.host.errors, QStringList { "Token expire, You have to login again!" });
        QVERIFY(orvella::test::waitUntil([&] { return !f.host.replacements.isEmpty(); }));
        QCOMPARE(f.host.replacements, QStringList { "/loginForm" });
        const auto signOut = f.server.requestsTo("GET", "/api/v1/sign-out");
        QCOMPARE(signOut.size(), 1);
        // The server is told with the old token, so the request has to take it before the store is
        // cleared.
        QCOMPARE(signOut[0].header("Authorization"), QByteArray("Bearer tok"));
        QVERIFY(!f.store.entries.contains("pos_token"));
        QCOMPARE(f.host.shellResets, 1);
        // The success notice is itself queued during the sign-out, and runFrame() runs only what
        // was queued before it, so a second frame is needed.
        f.host.runFrame();
        QCOMPARE(f.host.successes, QStringList { "Successfully Logged Out" });
    }

    void uploadUnauthorizedSignsOutAtOnce()
    {
        Fixture f;
        f.server.on("POST", "/api/v1/products", FakeResponse::json(401, R"({})"));
        HttpClient http;
        CustomHttpClient client(http, f.context);
        const auto r = attempt(client.uploadFile(APIConfig::url() + "/products", { { "a", "1" } }));
        QCOMPARE(std::get<HttpResponse>(r).statusCode, 401);
        // No runFrame() comes before this check: an upload shows the notice directly, where post()
        // waits for the frame.
        QCOMPARE(f.host.errors, QStringList { "Token expire, You have to login again!" });
        QVERIFY(orvella::test::waitUntil([&] { return !f.host.replacements.isEmpty(); }));
    }

    // A 401 counts only against the token it was sent with. Here the request leaves with "Bearer
    // tok", "newer" is saved, and the late refusal must neither sign the new account out nor show
    // a notice.
    void lateUnauthorizedLeavesNewSessionAlone()
    {
        Fixture f;
        f.server.on("POST", "/api/v1/units", FakeResponse::json(401, R"({})").withDelay(150));
        HttpClient http;
        CustomHttpClient client(http, f.context);
        std::optional<HttpResponse> answer;
        auto send = [&]() -> QCoro::Task<void> { answer = co_await client.post(APIConfig::url() + "/units", QString()); };
        send();
        // Makes sure the request has left with the old token before the new one is saved;
        // otherwise it could carry "newer" and the test would prove nothing.
        QVERIFY(f.server.waitForRequests(1));
        QCoro::waitFor(f.session.saveUserData(QStringLiteral("newer"))); // another account signs in meanwhile
        QVERIFY(orvella::test::waitUntil([&] { return answer.has_value(); }));
        QCOMPARE(answer->statusCode, 401);
        f.host.runFrame();
        // Lets work already queued run, so that the empty lists below mean nothing happened rather
        // than not yet.
        orvella::test::drainEvents();
        QVERIFY(f.host.errors.isEmpty());
        QVERIFY(f.host.replacements.isEmpty());
        QCOMPARE(f.store.entries.value("pos_token"), QStringLiteral("newer"));
    }

    void sessionChangeDropsSessionData()
    {
        Fixture f;
        f.server.on("GET", "/api/v1/business", FakeResponse::json(kStaffRecord));
        QVERIFY(f.settledRecord().hasData());
        QVERIFY(!f.has("products.delete"));
        QCoro::waitFor(f.context.signOut());
        // Waits for requests already sent to reach the server, so a stray refetch would be in the
        // count below.
        QVERIFY(orvella::test::sentRequestsArrived(f.server));
        QCOMPARE(f.server.requestsTo("GET", "/api/v1/business").size(), 1); // dropped, not fetched again
        // The next account sees its own record and rights.
        orvella::test::waitUntil([&] { return !f.context.signOutInProgress(); });
        f.server.on("GET", "/api/v1/business", FakeResponse::json(kOwnerRecord));
        QCoro::waitFor(f.session.saveUserData(QStringLiteral("second")));
        QCOMPARE(f.settledRecord().requireValue().data->companyName.value(), QStringLiteral("Other"));
        QVERIFY(f.has("products.delete"));
        QCOMPARE(f.server.requestsTo("GET", "/api/v1/business").size(), 2);
        // Starting a session also drops what an earlier one left.
        f.server.on("GET", "/api/v1/business", FakeResponse::json(kStaffRecord));
        QCoro::waitFor(f.session.saveUserData(QStringLiteral("third")));
        // Asked before the third account's record has settled: the owner's full access must
        // already be gone, not linger as it does during a reload.
        QVERIFY(!f.has("products.delete"));
        QCOMPARE(f.settledRecord().requireValue().data->companyName.value(), QStringLiteral("Kiosk"));
        QCOMPARE(f.server.lastRequest().header("Authorization"), QByteArray("Bearer third"));
    }

    // The sign-out request is a courtesy to the server: when it gets no answer, the local sign-out
    // still completes and navigates.
    void signOutWithServerDown()
    {
        Fixture f;
        f.server.on("GET", "/api/v1/sign-out", FakeResponse::hanging());
        QCoro::waitFor(f.context.signOutApi());
        QCOMPARE(f.host.replacements, QStringList { "/loginForm" });
        QCOMPARE(f.server.requestsTo("GET", "/api/v1/sign-out").size(), 1);
        // Without a stored token nothing is sent.
        orvella::test::waitUntil([&] { return !f.context.signOutInProgress(); });
        f.server.clear();
        QCoro::waitFor(f.context.signOutApi());
        // The second sign-out still returns to the sign-in page although no token was left to
        // send.
        QCOMPARE(f.host.replacements.size(), 2);
        QCOMPARE(f.server.requestCount(), 0);
    }

    // The action goes ahead when there is no data, when the branch count is absent or 0, or when
    // either branch id is set. Otherwise the prompt opens, unless a name is given that is not one
    // of the sale or purchase cards; case does not matter, so "pUrChAsE" stops while "Parties"
    // passes.
    void branchPrompt_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("proceeds");
        const QByteArray noBranch = R"({"branch_count":2,"user":{"id":1}})";
        QTest::newRow("no data") << QByteArray() << "" << true;
        QTest::newRow("branch count absent") << QByteArray(R"({"user":{"id":1}})") << "" << true;
        QTest::newRow("branch count 0") << QByteArray(R"({"branch_count":0,"user":{}})") << "" << true;
        QTest::newRow("assigned branch only") << QByteArray(R"({"branch_count":2,"user":{"branch_id":4}})") << "" << true;
        QTest::newRow("active branch") << QByteArray(R"({"branch_count":1,"user":{"active_branch_id":4}})") << "" << true;
        QTest::newRow("no branch ids") << noBranch << "" << false;
        QTest::newRow("no user") << QByteArray(R"({"branch_count":1})") << "" << false;
        QTest::newRow("card Sale") << noBranch << "Sale" << false;
        QTest::newRow("card POS Sale") << noBranch << "POS Sale" << false;
        QTest::newRow("card pUrChAsE") << noBranch << "pUrChAsE" << false;
        QTest::newRow("card Parties") << noBranch << "Parties" << true;
    }
    void branchPrompt()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, action);
        QFETCH(bool, proceeds);
        Fixture f;
        // Empty data stands for an answer without a data member; otherwise the row is wrapped, so
        // {"branch_count":1} is served as {"data":{"branch_count":1}}.
        f.server.on("GET", "/api/v1/business",
                    FakeResponse::json(data.isEmpty() ? QByteArray(R"({"message":"x"})") : "{\"data\":" + data + "}"));
        int opened = 0;
        const std::optional<QString> name = action.isEmpty() ? std::nullopt : std::optional<QString>(action);
        const bool result = QCoro::waitFor(checkActionWhenNoBranch(f.container, name, [&] { ++opened; }));
        QCOMPARE(result, proceeds);
        // The return value and the prompt are opposites: false goes with exactly one opening, true
        // with none.
        QCOMPARE(opened, proceeds ? 0 : 1);
    }

    // The number comes back as the plain body text, without JSON around it. A refusal and a failed
    // connection both give an empty string instead of throwing.
    void futureInvoice()
    {
        Fixture f;
        f.server.on("GET", "/api/v1/new-invoice", FakeResponse::text(200, "P-00042", "text/plain"));
        QCOMPARE(QCoro::waitFor(FutureInvoice(f.context).getFutureInvoice()), QStringLiteral("P-00042"));
        QCOMPARE(f.server.lastRequest().queryValue("platform"), QStringLiteral("purchases"));
        f.server.on("GET", "/api/v1/new-invoice", FakeResponse::json(404, R"({"message":"none"})"));
        QCOMPARE(QCoro::waitFor(FutureInvoice(f.context).getFutureInvoice()), QString());
        // Nothing is expected to listen on port 1, so this request fails without any HTTP status,
        // unlike the 404 above.
        APIConfig::overrideDomain(QStringLiteral("http://127.0.0.1:1/"));
        QCOMPARE(QCoro::waitFor(FutureInvoice(f.context).getFutureInvoice()), QString());
    }
};

QTEST_GUILESS_MAIN(TestBusinessAccess)
#include "test_business_access.moc"
