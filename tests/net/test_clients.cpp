/*
 * Drives the HTTP clients against a local FakeServer and checks the bytes sent, the result handed
 * back, the session calls and the log. A typical test registers answers on the server, makes the
 * call through run(), which blocks until the coroutine ends and gives either a response or an
 * error message, and then reads the request the server recorded. init() comes before each test and
 * each data row: it starts a new server, points APIConfig at it and empties the session and the
 * captured log. Request time-outs are global, so tests that shorten them put them back before
 * their first check.
 */
#include "core/net/api_config.h"
#include "core/net/api_error.h"
#include "core/net/body_quote.h"
#include "core/net/custom_http_client.h"
#include "core/net/custom_http_client_get.h"
#include "core/net/http_client.h"
#include "core/net/network_manager.h"
#include "core/net/plain_http_client.h"
#include "core/net/request_timeouts.h"
#include "core/net/url_query.h"
#include "core/widgets/picture_url.h"
#include "stub_client_session.h"
#include "support/request_barrier.h"
#include "support/await_task.h"
#include "support/fake_server.h"
#include "support/wait.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>

using namespace orvella;
using orvella::test::FakeResponse;
using orvella::test::FakeServer;

namespace {

// Messages caught since init() last cleared the list, each as "category|message". It is a global
// because a Qt message handler is a plain function that gets no object to write to.
QStringList g_logLines;
// The handler that was active before initTestCase(). captureLog() passes each message on to it, so
// the normal test output stays complete, and cleanupTestCase() installs it again.
QtMessageHandler g_previousHandler = nullptr;

// Puts the category in front of the text so that a test can tell which client wrote a line, for
// example "CustomHttpClient|🚀 POST: ...". A null category becomes an empty text, and the bar is
// still there.
void captureLog(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    g_logLines.append(QString::fromLatin1(context.category ? context.category : "") + u'|' + message);
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// Runs a client call to the end; a thrown ApiError comes back as its message.
template <class Make>
std::variant<HttpResponse, QString> run(Make make)
{
    // The coroutine captures make by reference. That holds because waitFor() returns only once the
    // task has ended, and both live in this frame until then.
    auto task = [&]() -> QCoro::Task<std::variant<HttpResponse, QString>> {
        try {
            co_return co_await make();
        } catch (const ApiError& e) {
            // Only the message survives here. Tests that need the status or kind of the error
            // catch ApiError themselves instead of using run().
            co_return e.message();
        }
    };
    // waitFor() turns an event loop while it blocks, so network events are still handled and the
    // call can finish.
    return QCoro::waitFor(task());
}

// Unwraps a call that has to end in an HTTP answer, whatever its status: a 401 or 503 passes
// through as a response. A transport error stops the whole test program through qFatal(), since
// QVERIFY returns without a value and cannot be used in a function that returns one.
HttpResponse ok(std::variant<HttpResponse, QString> result)
{
    if (auto* error = std::get_if<QString>(&result))
        qFatal("unexpected failure: %s", qPrintable(*error));
    return std::get<HttpResponse>(result);
}

} // namespace

// Qt Test calls the private slots by name: a slot ending in "_data" fills the table for the slot
// of the same name, which then runs once per row. The members are shared by all tests, and only
// those that init() resets start out fresh.
class TestClients final : public QObject
{
    Q_OBJECT
private:
    // Replaced by init() for each row, so request counts start at zero and routes from an earlier
    // row are gone. transportFailureThrows() empties it on purpose.
    std::unique_ptr<FakeServer> server;
    StubClientSession session;
    // Lives as long as the fixture and is not reset by init(), so whatever it keeps between calls
    // carries over from one row to the next.
    HttpClient http;

    // The path needs its leading slash, because APIConfig::url() ends without one: "/units" gives
    // the address the server knows as "/api/v1/units".
    QString api(const QString& path) const { return APIConfig::url() + path; }

private Q_SLOTS:
    void initTestCase() { g_previousHandler = qInstallMessageHandler(captureLog); }
    void cleanupTestCase() { qInstallMessageHandler(g_previousHandler); }

    // Runs before each row as well as before each plain test. The server must be up before its
    // base address can be handed to APIConfig, and the log is cleared last so that nothing written
    // during the set-up counts against the test.
    void init()
    {
        server = std::make_unique<FakeServer>();
        QVERIFY(server->isListening());
        APIConfig::overrideDomain(server->baseUrl().toString());
        // Back to no token, no permissions and no recorded 401s. A test that sets no token
        // therefore expects the header value "Bearer " with nothing after it.
        session = StubClientSession();
        g_logLines.clear();
    }

    // The bound counts UTF-16 units of the body, and the ellipsis comes on top of it: 5000 letters
    // with a bound of 200 give 200 letters plus one more character. A body of exactly 200 gets no
    // ellipsis.
    void bodiesAreQuotedByTheirStart_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("quoted");
        const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units
        QTest::newRow("short") << QStringLiteral("down") << 200 << QStringLiteral("down");
        QTest::newRow("exactly the bound") << QString(200, u'a') << 200 << QString(200, u'a');
        QTest::newRow("longer") << QString(5000, u'a') << 200 << QString(200, u'a') + QChar(0x2026);
        // The units are a, b, high half, low half, c, d. Cutting after three would leave the high
        // half alone, which is not valid text, so the quote stops after "ab", one unit short of
        // the bound.
        QTest::newRow("a pair across the cut goes whole or not at all")
            << QStringLiteral("ab") + pair + QStringLiteral("cd") << 3 << QStringLiteral("ab") + QChar(0x2026);
        // Here "a" and both halves make exactly three units, so the pair fits and only "cd" is
        // dropped.
        QTest::newRow("a pair before the cut stays") << QStringLiteral("a") + pair + QStringLiteral("cd") << 3
                                                     << QStringLiteral("a") + pair + QChar(0x2026);
    }
    void bodiesAreQuotedByTheirStart()
    {
        QFETCH(QString, body);
        QFETCH(int, max);
        QFETCH(QString, quoted);
        QCOMPARE(quoteBody(body, max), quoted);
    }

    void addressBuilding()
    {
        // Given without a trailing slash, the domain comes back with one. url() relies on that
        // slash when it appends "api/v1".
        APIConfig::overrideDomain(QStringLiteral("http://shop.example"));
        QCOMPARE(APIConfig::domain(), QStringLiteral("http://shop.example/"));
        QCOMPARE(APIConfig::url() + "/business", QStringLiteral("http://shop.example/api/v1/business"));
        // An empty override brings back the built-in domain. It does not leak into other tests, as
        // init() sets the override again.
        APIConfig::overrideDomain(QString());
        QCOMPARE(APIConfig::domain(), QStringLiteral(ORVELLA_API_DOMAIN));
        QVERIFY(APIConfig::domain().endsWith(u'/'));
        QCOMPARE(APIConfig::url(), APIConfig::domain() + "api/v1");
    }

    void readHeaders_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QByteArray>("authorization");
        QTest::newRow("signed in") << "abc" << QByteArray("Bearer abc");
        QTest::newRow("no token stored") << "" << QByteArray("Bearer ");
    }
    void readHeaders()
    {
        QFETCH(QString, token);
        QFETCH(QByteArray, authorization);
        session.token = token;
        server->on("GET", "/api/v1/business", FakeResponse::json(R"({"data":{}})"));
        CustomHttpClientGet client(http, session);
        const HttpResponse r = ok(run([&] { return client.get(api("/business")); }));
        QCOMPARE(r.statusCode, 200);
        QCOMPARE(r.text(), QStringLiteral(R"({"data":{}})"));
        const auto req = server->lastRequest();
        QCOMPARE(req.method, QByteArray("GET"));
        QCOMPARE(req.header("Accept"), QByteArray("application/json"));
        QCOMPARE(req.header("Authorization"), authorization);
        // Compares the raw header line, line end included. Without a token this pins the space
        // after "Bearer", which a comparison of trimmed values could miss.
        QVERIFY(req.rawHeaders.contains("Authorization: " + authorization + "\r\n"));
        QVERIFY(!req.hasHeader("Cookie"));
    }

    // The kind column selects the case in writeHeaders(), so the two must change together. The
    // last row is the odd one: headers given by the caller take the place of the default set, so
    // neither Authorization nor Accept is sent.
    void writeHeaders_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<bool>("authorized");
        QTest::newRow("text body, default headers") << 0 << QByteArray("text/plain; charset=utf-8") << true;
        QTest::newRow("json body, content type asked") << 1 << QByteArray("application/json") << true;
        QTest::newRow("form body") << 2 << QByteArray("application/x-www-form-urlencoded") << true;
        QTest::newRow("caller headers without authorization") << 3 << QByteArray("application/json") << false;
    }
    void writeHeaders()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, contentType);
        QFETCH(bool, authorized);
        session.token = QStringLiteral("tok");
        server->on("POST", "/api/v1/units", FakeResponse::json(R"({"message":"ok"})"));
        CustomHttpClient client(http, session);
        const QString url = api("/units");
        const QString json = QStringLiteral(R"({"name":"Box ü"})");
        HttpResponse r;
        switch (kind) {
        case 0:
            // The "ü" checks that the text goes out as UTF-8, as the expected content type says.
            r = ok(run([&] { return client.post(url, QStringLiteral("plain ü")); }));
            QCOMPARE(server->lastRequest().bodyText(), QStringLiteral("plain ü"));
            break;
        case 1:
            // Asking for the content type switches it from text/plain to application/json and
            // keeps the default headers, so this row still expects Authorization.
            r = ok(run([&] { return client.post(url, json, { .addContentTypeInHeader = true }); }));
            QCOMPARE(server->lastRequest().bodyText(), json);
            break;
        case 2:
            // The value holds a plus, a space and an ampersand, characters with a meaning of their
            // own in form encoding. It must come back unchanged, and the list comparison also pins
            // the order of the fields.
            r = ok(run([&] {
                return client.post(url, FormFields { { "name", "a+b & c" }, { "_method", "put" } });
            }));
            QCOMPARE(server->lastRequest().formFields,
                     (QList<QPair<QString, QString>> { { "name", "a+b & c" }, { "_method", "put" } }));
            break;
        case 3:
            // The caller's own Content-Type and extra header must arrive as given, while the
            // checks after the switch show that nothing was added to them.
            r = ok(run([&] {
                return client.post(url, json,
                                   { .headers = HttpHeaders { { "Content-Type", "application/json" },
                                                              { "X-Extra", "1" } } });
            }));
            QCOMPARE(server->lastRequest().header("X-Extra"), QByteArray("1"));
            break;
        }
        QCOMPARE(r.statusCode, 200);
        const auto req = server->lastRequest();
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.header("Content-Type"), contentType);
        QCOMPARE(req.hasHeader("Authorization"), authorized);
        // Accept follows the same flag as Authorization, since both belong to the default headers
        // and disappear together when the caller brings its own.
        QCOMPARE(req.hasHeader("Accept"), authorized);
        if (authorized)
            QCOMPARE(req.header("Authorization"), QByteArray("Bearer tok"));
    }

    // A delete carries the default headers but no body. The session has no token here, so the
    // expected value ends right after the space.
    void deleteHeaders()
    {
        server->on("DELETE", "/api/v1/units/4", FakeResponse::json(R"({"message":"deleted"})"));
        CustomHttpClient client(http, session);
        const HttpResponse r = ok(run([&] { return client.deleteRequest(api("/units/4")); }));
        QCOMPARE(r.statusCode, 200);
        const auto req = server->lastRequest();
        QCOMPARE(req.method, QByteArray("DELETE"));
        QCOMPARE(req.header("Authorization"), QByteArray("Bearer "));
        QCOMPARE(req.header("Accept"), QByteArray("application/json"));
        QVERIFY(req.body.isEmpty());
    }

    // Together the rows pin the rule: a GET or POST answered with a 5xx status and a page holding
    // the doctype or a lower-case "<html" gets a replacement text. The 404 and 422 pages, the JSON
    // error and a delete pass through as they came. The capital "<HTML>" row shows that the
    // text/html content type alone is not enough and that case counts.
    void htmlErrorRewrite_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("rewritten");
        const QByteArray page = "<!DOCTYPE html><html><body>Bad gateway</body></html>";
        const QByteArray html = "text/html; charset=utf-8";
        const QByteArray json = "application/json";
        QTest::newRow("GET 503 doctype") << QByteArray("GET") << 503 << html << page << true;
        QTest::newRow("GET 500 lower html tag") << QByteArray("GET") << 500 << html << QByteArray("<html>down</html>") << true;
        QTest::newRow("GET 404 html") << QByteArray("GET") << 404 << html << page << false;
        QTest::newRow("GET 500 capital HTML") << QByteArray("GET") << 500 << html << QByteArray("<HTML>down</HTML>") << false;
        QTest::newRow("GET 500 json") << QByteArray("GET") << 500 << json << QByteArray(R"({"message":"boom"})") << false;
        QTest::newRow("POST 502 doctype") << QByteArray("POST") << 502 << html << page << true;
        QTest::newRow("POST 422 html") << QByteArray("POST") << 422 << html << page << false;
        QTest::newRow("DELETE 502 doctype") << QByteArray("DELETE") << 502 << html << page << false;
    }
    void htmlErrorRewrite()
    {
        QFETCH(QByteArray, method);
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, rewritten);
        // The extra header lets the test see that only the body is replaced: the status and the
        // headers of the answer must survive the rewrite.
        server->on(method, "/api/v1/x", FakeResponse::text(status, body, contentType).withHeader("X-Server", "edge"));
        CustomHttpClientGet reader(http, session);
        CustomHttpClient writer(http, session);
        const QString url = api("/x");
        HttpResponse r;
        if (method == "GET")
            r = ok(run([&] { return reader.get(url); }));
        else if (method == "POST")
            r = ok(run([&] { return writer.post(url, FormFields {}); }));
        else
            r = ok(run([&] { return writer.deleteRequest(url); }));
        QCOMPARE(r.statusCode, status);
        QCOMPARE(r.header("X-Server"), QByteArray("edge"));
        if (rewritten)
            QCOMPARE(r.text(), QStringLiteral(R"({"error":"Server under maintenance. Please try again later."})"));
        else
            QCOMPARE(r.text(), QString::fromUtf8(body));
        // The log line has to appear exactly when the body was replaced, so the rows that pass
        // through also prove its absence.
        const bool logged = std::any_of(g_logLines.begin(), g_logLines.end(),
                                        [](const QString& l) { return l.contains("❌ Server Error (HTML): "); });
        QCOMPARE(logged, rewritten);
    }

    // The session holds "products.read" only, so each of the first three calls lacks its key. A
    // refused post or delete returns a made-up 403 response, whereas a refused upload throws, so
    // callers have to handle the two differently.
    void permissionRefusalSendsNothing()
    {
        session.permissions = { "products.read" };
        CustomHttpClient client(http, session);
        const QString url = api("/products/1");
        const HttpResponse post = ok(run([&] {
            return client.post(url, FormFields { { "_method", "delete" } }, { .permission = "products.delete" });
        }));
        const HttpResponse del = ok(run([&] { return client.deleteRequest(url, { .permission = "products.delete" }); }));
        for (const HttpResponse& r : { post, del }) {
            QCOMPARE(r.statusCode, 403);
            QCOMPARE(r.text(), QStringLiteral(R"({"error":"Permission denied"})"));
        }
        // Not wrapped in ok(), because the refusal arrives as an ApiError and ok() would end the
        // program.
        const auto upload = run([&] {
            return client.uploadFile(url, { { "a", "1" } }, { .permission = "rack_create_permit" });
        });
        QCOMPARE(std::get<QString>(upload), QStringLiteral("Permission denied"));
        // The count is read only after this check, so that a request still under way is not taken
        // for one that was never sent.
        QVERIFY(orvella::test::sentRequestsArrived(*server));
        QCOMPARE(server->requestCount(), 0);
        QVERIFY(g_logLines.isEmpty());
        // The key is compared with its case: the stub looks it up in a plain string list, and the
        // client must pass it on unchanged.
        QVERIFY(!client.hasPermission("Products.read"));
        QVERIFY(client.hasPermission("products.read"));

        // Full access passes every key, the older "_permit" ones included.
        session.fullAccess = true;
        server->on("DELETE", "/api/v1/products/1", FakeResponse::json(R"({})"));
        QCOMPARE(ok(run([&] { return client.deleteRequest(url, { .permission = "rack_delete_permit" }); })).statusCode, 200);
        // One request in all: the three refused calls before it added nothing to the count.
        QCOMPARE(server->requestCount(), 1);
    }

    // Follows the multipart body through one file, no file and several files, and then a file that
    // does not exist. Each case reads the last request, so the order of calls and checks matters.
    void uploadShape()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("photos"));
        const QString a = dir.filePath("photos/a.jpg");
        const QString b = dir.filePath("photos/b.png");
        for (const QString& path : { a, b }) {
            // The file object closes at the end of each pass, which writes its bytes to disk
            // before an upload reads them. The content is the file's own name plus " bytes", so a
            // mix-up of files would show in the body.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QFileInfo(path).fileName().toUtf8() + " bytes");
        }
        session.token = "tok";
        server->on("POST", "/api/v1/products", FakeResponse::json(R"({"message":"saved"})"));
        CustomHttpClient client(http, session);

        // One file, with the bare multipart type passed by the caller.
        HttpResponse r = ok(run([&] {
            return client.uploadFile(api("/products"), { { "name", "Tea" }, { "price", "1.5" } },
                                     { .file = b, .fileFieldName = "productPicture", .contentType = "multipart/form-data" });
        }));
        QCOMPARE(r.statusCode, 200);
        auto req = server->lastRequest();
        // The caller passed the type without a boundary. The client has to add the one it really
        // uses, or the receiver could not split the body into parts.
        QVERIFY2(req.header("Content-Type").startsWith("multipart/form-data; boundary="), req.header("Content-Type"));
        QCOMPARE(req.header("Authorization"), QByteArray("Bearer tok"));
        QCOMPARE(req.header("Accept"), QByteArray("application/json"));
        // Two fields and one file, with the fields first and in the order given.
        QCOMPARE(req.parts.size(), 3);
        QCOMPARE(req.parts[0].name, QByteArray("name"));
        QCOMPARE(req.parts[0].text(), QStringLiteral("Tea"));
        QCOMPARE(req.parts[1].name, QByteArray("price"));
        const auto* file = req.part("productPicture");
        QVERIFY(file);
        QCOMPARE(file->filename, QByteArray("b.png"));
        // The part is sent as plain bytes even though the name ends in .png: the type is not
        // derived from the extension.
        QCOMPARE(file->contentType, QByteArray("application/octet-stream"));
        QCOMPARE(file->body, QByteArray("b.png bytes"));
        // Only the base name of the file may go out. The local directory must not show up in the
        // head of the request.
        QVERIFY(!req.target.isEmpty() && !req.rawHead.contains(dir.path().toUtf8()));

        // No file: the fields alone.
        ok(run([&] { return client.uploadFile(api("/products"), { { "name", "Tea" } }); }));
        req = server->lastRequest();
        QCOMPARE(req.parts.size(), 1);
        QVERIFY(!req.parts[0].hasFilename);

        // Several files, in order, each under its base name.
        ok(run([&] {
            return client.uploadMultipleFiles(api("/products"), { { "id", "3" } },
                                              { { "images[0]", a }, { "images[1]", b } });
        }));
        req = server->lastRequest();
        QCOMPARE(req.parts.size(), 3);
        QCOMPARE(req.parts[1].name, QByteArray("images[0]"));
        QCOMPARE(req.parts[1].filename, QByteArray("a.jpg"));
        QCOMPARE(req.parts[2].filename, QByteArray("b.png"));
        QVERIFY(req.header("Content-Type").contains("boundary="));
        QVERIFY(g_logLines.isEmpty()); // uploads write no log line

        // A file that cannot be read fails the call before anything is sent.
        const qsizetype before = server->requestCount();
        const auto missing = run([&] {
            return client.uploadMultipleFiles(api("/products"), {}, { { "f", dir.filePath("gone.png") } });
        });
        QVERIFY(std::holds_alternative<QString>(missing));
        QVERIFY(orvella::test::sentRequestsArrived(*server));
        QCOMPARE(server->requestCount(), before);
    }

    // Each 401 must be reported to the session with the kind of call and the exact Authorization
    // value it was sent with. That value lets a session tell a late 401 for an old token from one
    // for its current token.
    void unauthorizedIsReportedWithTheTokenSent()
    {
        session.token = "t1";
        server->on("*", "/api/v1/x", FakeResponse::json(401, R"({"message":"Unauthenticated."})"));
        CustomHttpClientGet reader(http, session);
        CustomHttpClient writer(http, session);
        const QString url = api("/x");
        const HttpResponse r = ok(run([&] { return reader.get(url); }));
        QCOMPARE(r.statusCode, 401);
        // The body of a 401 reaches the caller as it came: reporting it does not replace the
        // answer.
        QCOMPARE(r.text(), QStringLiteral(R"({"message":"Unauthenticated."})"));
        ok(run([&] { return writer.post(url, FormFields {}); }));
        ok(run([&] { return writer.deleteRequest(url); }));
        ok(run([&] { return writer.uploadFile(url, {}); }));
        // Caller headers without "Authorization": the 401 is the current session's.
        ok(run([&] { return writer.post(url, FormFields {}, { .headers = HttpHeaders {} }); }));
        QVERIFY(!server->lastRequest().hasHeader("Authorization"));
        // With its own Authorization header the call is reported under that value, not under the
        // session's token.
        ok(run([&] { return writer.deleteRequest(url, { .headers = HttpHeaders { { "Authorization", "Bearer own" } } }); }));
        using S = UnauthorizedSource;
        // The entries are in call order: get, post, delete, upload, post with empty headers,
        // delete with its own header. The fifth was sent without Authorization, yet it is listed
        // with the session's "Bearer t1".
        const QList<QPair<S, QString>> expected { { S::Read, "Bearer t1" }, { S::Write, "Bearer t1" },
                                                  { S::Write, "Bearer t1" }, { S::Upload, "Bearer t1" },
                                                  { S::Write, "Bearer t1" }, { S::Write, "Bearer own" } };
        QCOMPARE(session.unauthorizedCalls, expected);
        QCOMPARE(g_logLines.count(QStringLiteral("CustomHttpClientGet|⚠️ 401 Unauthorized for: ") + url), 1);
        // The writer made five calls that ended in a 401, but uploads do not log, which leaves
        // four lines.
        QCOMPARE(g_logLines.count(QStringLiteral("CustomHttpClient|⚠️ 401 Unauthorized for: ") + url), 4);
    }

    // The whole list is compared, not just searched, so one additional line with a token, a header
    // or a form field would fail the test.
    void logHoldsMethodAndAddressOnly()
    {
        session.token = "secret-token";
        server->on("*", "/api/v1/sign", FakeResponse::json(R"({})"));
        CustomHttpClientGet reader(http, session);
        CustomHttpClient writer(http, session);
        const QString url = api("/sign");
        ok(run([&] { return reader.get(url); }));
        ok(run([&] { return writer.post(url, FormFields { { "password", "hunter2" } }); }));
        ok(run([&] { return writer.deleteRequest(url); }));
        QCOMPARE(g_logLines, (QStringList { "CustomHttpClientGet|🚀 GET: " + url, "CustomHttpClient|🚀 POST: " + url,
                                            "CustomHttpClient|🚀 DELETE: " + url }));
        // A password in the address's user part never reaches the log.
        g_logLines.clear();
        QUrl withUser = server->url("/api/v1/sign");
        withUser.setUserInfo("user:pw");
        ok(run([&] { return reader.get(withUser.toString()); }));
        // Checked before the entry is read: a wrong size ends the test here, so the index on the
        // next line cannot run past the list.
        QCOMPARE(g_logLines.size(), 1);
        QVERIFY(!g_logLines[0].contains("pw"));
    }

    void queryValuesAreEncoded()
    {
        server->on("GET", "/api/v1/products", FakeResponse::json(R"([])"));
        CustomHttpClientGet reader(http, session);
        const QString url = withQuery(api("/products"), { { "search", "a+b c&d=é" }, { "page", "2" } });
        // The plus must become %2B, because form decoding reads a bare plus as a space. The space
        // turns into %20, "&" and "=" are escaped so that they do not split the value, and "é"
        // becomes its two UTF-8 bytes.
        QVERIFY(url.contains("search=a%2Bb%20c%26d%3D%C3%A9"));
        ok(run([&] { return reader.get(url); }));
        const auto req = server->lastRequest();
        QCOMPARE(req.queryValue("search"), QStringLiteral("a+b c&d=é"));
        QCOMPARE(req.queryValue("page"), QStringLiteral("2"));
        // The address already has a query, so the new pair is joined with "&" and the existing
        // part is not encoded a second time. An empty list leaves the address as it is.
        QCOMPARE(withQuery(url, { { "x", "1" } }), url + "&x=1");
        QCOMPARE(withQuery(url, {}), url);
    }

    // The first answer sets a cookie for the whole site, which a cookie jar would send back with
    // the next request. That is why the same address is read twice and the second request is the
    // one checked.
    void cookiesAreNeverSent()
    {
        server->on("GET", "/api/v1/a", FakeResponse::json(R"({})").withHeader("Set-Cookie", "sid=1; Path=/"));
        CustomHttpClientGet reader(http, session);
        ok(run([&] { return reader.get(api("/a")); }));
        ok(run([&] { return reader.get(api("/a")); }));
        QCOMPARE(server->requestCount(), 2);
        QVERIFY(!server->lastRequest().hasHeader("Cookie"));
    }

    void transportFailureThrows()
    {
        const QString url = api("/x");
        // The address keeps the port of the server that is gone, so connecting fails before any
        // request can be written.
        server.reset(); // nothing listens there any more
        CustomHttpClientGet reader(http, session);
        QVERIFY(std::holds_alternative<QString>(run([&] { return reader.get(url); })));
        // A write that could not connect never left this side, and says nothing else.
        CustomHttpClient writer(http, session);
        const auto refused = run([&] { return writer.post(url, FormFields {}); });
        QVERIFY(std::holds_alternative<QString>(refused));
        // The warning is kept for writes whose fate is unknown. Showing it here would make a user
        // doubt a write that certainly did not happen.
        QVERIFY(!std::get<QString>(refused).contains(QStringLiteral("may have reached")));
        server = std::make_unique<FakeServer>();
    }

    // This client is built without a session: it sends Authorization only when the caller passes
    // one, reports no 401 and writes no log line. The 401 from sign-out therefore comes back as an
    // ordinary response.
    void plainClient()
    {
        server->on("GET", "/api/v1/sign-out", FakeResponse::json(401, R"({"message":"no"})"));
        server->on("POST", "/api/v1/sign-in", FakeResponse::json(R"({"data":{}})"));
        HttpClient raw;
        PlainHttpClient plain(raw);
        const HttpResponse r = ok(run([&] { return plain.post(api("/sign-in"), { { "email", "a@b.c" }, { "password", "p w" } }); }));
        QCOMPARE(r.statusCode, 200);
        auto req = server->lastRequest();
        QCOMPARE(req.header("Accept"), QByteArray("application/json"));
        QVERIFY(!req.hasHeader("Authorization"));
        QCOMPARE(req.formField("password"), QStringLiteral("p w"));
        const HttpResponse out = ok(run([&] { return plain.get(api("/sign-out"), { .authorization = "Bearer t" }); }));
        QCOMPARE(out.statusCode, 401);
        QCOMPARE(server->lastRequest().header("Authorization"), QByteArray("Bearer t"));
        QVERIFY(session.unauthorizedCalls.isEmpty());
        QVERIFY(g_logLines.isEmpty());

        server->on("GET", "/api/v1/slow", FakeResponse::hanging());
        // The time-out given with the call applies to it alone, so there is no global setting to
        // put back afterwards.
        const auto timedOut = run([&] { return plain.get(api("/slow"), { .timeout = std::chrono::milliseconds(200) }); });
        QVERIFY(std::holds_alternative<QString>(timedOut));
    }

    // Whatever the connection does, a write leaves this side once per call: a connection
    // closed or reset before any answer byte is a transport error that says the request may
    // have reached the server, and no copy follows it.
    void writesAreNeverSentTwice_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("drop");
        const char* kinds[] = { "write post", "write json post", "write delete", "upload", "plain post",
                                "plain multipart", "custom put" };
        const char* drops[] = { "closed", "reset" };
        // Seven kinds of call times two ways of losing the connection make 14 rows. The index is
        // the case number in the test's switch, so the names here must keep the same order.
        for (int kind = 0; kind < 7; ++kind) {
            for (int drop = 0; drop < 2; ++drop)
                QTest::addRow("%s, %s", kinds[kind], drops[drop]) << kind << drop;
        }
    }
    void writesAreNeverSentTwice()
    {
        QFETCH(int, kind);
        QFETCH(int, drop);
        const FakeResponse gone = drop == 0 ? FakeResponse::droppedConnection() : FakeResponse::resetConnection();
        // A second copy would be answered normally, so only the count can tell.
        server->enqueue("*", "/api/v1/sales", gone);
        // The queued drop is used up by the first request. From then on this standing answer
        // serves the route, which the last lines of the test also rely on.
        server->on("*", "/api/v1/sales", FakeResponse::json(R"({"message":"saved"})"));
        CustomHttpClient writer(http, session);
        PlainHttpClient plain(http);
        const QString url = api("/sales");
        std::variant<HttpResponse, QString> result;
        switch (kind) {
        case 0: result = run([&] { return writer.post(url, FormFields { { "total", "10.50" } }); }); break;
        case 1: result = run([&] { return writer.post(url, QStringLiteral("{}"), { .addContentTypeInHeader = true }); }); break;
        case 2: result = run([&] { return writer.deleteRequest(url); }); break;
        case 3: result = run([&] { return writer.uploadFile(url, { { "total", "1" } }); }); break;
        case 4: result = run([&] { return plain.post(url, { { "email", "a@b.c" } }); }); break;
        case 5: result = run([&] { return plain.postMultipart(url, { { "name", "Shop" } }, {}); }); break;
        // Goes straight to HttpClient with a method the other clients do not use here, which shows
        // that the rule holds below them and is not limited to POST and DELETE.
        case 6: result = run([&] { return http.send("PUT", QUrl(url), {}, "x"); }); break;
        }
        QVERIFY2(std::holds_alternative<QString>(result), "a dropped write must fail");
        QVERIFY2(std::get<QString>(result).contains(QStringLiteral("may have reached the server")),
                 qPrintable(std::get<QString>(result)));
        // Two sentences, each ended: the transport's own text is not run into the warning.
        static const QRegularExpression sentences(
            QStringLiteral("^[^ ].*[.!?] The request may have reached the server: .*\\.$"));
        // A text like "Connection closed The request may have reached the server: ..." does not
        // match, since no full stop, exclamation or question mark comes before the second
        // sentence.
        QVERIFY2(sentences.match(std::get<QString>(result)).hasMatch(), qPrintable(std::get<QString>(result)));
        QVERIFY(orvella::test::sentRequestsArrived(*server));
        // Exactly one: the drop came after the request had arrived, and a repeated sale would be
        // counted as a second request.
        QCOMPARE(server->requestCount(), 1);
        // The next write goes out normally.
        const auto next = run([&] { return writer.post(url, FormFields { { "total", "10.50" } }); });
        QCOMPARE(ok(next).statusCode, 200);
        QCOMPARE(server->requestCount(), 2);
    }

    // A server that takes the request and never answers ends every call within its bound: a
    // read with the read time-out, a write with the write time-out, which says in one sentence
    // that the request may have reached the server.
    void aServerThatNeverAnswersEndsEveryCall_data()
    {
        QTest::addColumn<int>("call");
        QTest::addColumn<bool>("write");
        const char* calls[] = { "read", "write post", "write json post", "write delete", "upload",
                                "upload of several files", "plain get", "plain post", "plain multipart" };
        // Calls 0 and 6 are the two reads, and the other seven count as writes. The index must
        // match the switch in the test.
        for (int call = 0; call < 9; ++call)
            QTest::newRow(calls[call]) << call << (call != 0 && call != 6);
    }
    void aServerThatNeverAnswersEndsEveryCall()
    {
        QFETCH(int, call);
        QFETCH(bool, write);
        // The read bound comes first, 200 ms, then the write bound, 300 ms. They apply to all
        // clients.
        setRequestTimeouts({ std::chrono::milliseconds(200), std::chrono::milliseconds(300) });
        server->on("*", "/api/v1/sales", FakeResponse::hanging());
        CustomHttpClientGet reader(http, session);
        CustomHttpClient writer(http, session);
        PlainHttpClient plain(http);
        const QString url = api("/sales");
        // Not a coroutine itself: it hands on the task the client made, so an error surfaces at
        // the co_await in outcome.
        auto send = [&]() -> QCoro::Task<HttpResponse> {
            switch (call) {
            case 0: return reader.get(url);
            case 1: return writer.post(url, FormFields { { "total", "10.50" } });
            case 2: return writer.post(url, QStringLiteral("{}"), { .addContentTypeInHeader = true });
            case 3: return writer.deleteRequest(url);
            case 4: return writer.uploadFile(url, { { "total", "1" } });
            case 5: return writer.uploadMultipleFiles(url, { { "total", "1" } }, {});
            case 6: return plain.get(url);
            case 7: return plain.post(url, { { "email", "a@b.c" } });
            default: return plain.postMultipart(url, { { "name", "Shop" } }, {});
            }
        };
        std::optional<ApiError> failure;
        // Keeps the whole ApiError, where run() would keep its message only, because the status
        // and kind are checked below.
        auto outcome = [&]() -> QCoro::Task<bool> {
            try {
                co_await send();
            } catch (const ApiError& error) {
                failure = error;
            }
            co_return true;
        };
        // Five seconds is far above both bounds. If a time-out did not fire, the test would fail
        // here instead of blocking for good as it would in run().
        const bool ended = awaitTask(outcome(), 5000);
        // Must come before the first check: a failing QVERIFY leaves the function at once, and the
        // short bounds would then stay on for later tests.
        setRequestTimeouts({});
        QVERIFY(ended);
        QVERIFY2(failure, "a call without an answer must fail");
        // Zero stands for no HTTP status, as no answer came.
        QCOMPARE(failure->status(), 0);
        QCOMPARE(failure->kind(), write ? ApiError::Kind::WriteTimedOut : ApiError::Kind::ReadTimedOut);
        QCOMPARE(failure->message(), write ? HttpClient::writeTimedOut() : HttpClient::noAnswerInTime());
        // Counts the phrase instead of only looking for it, so a warning added twice on the way up
        // would be noticed.
        QCOMPARE(failure->message().count(QStringLiteral("may have")), write ? 1 : 0);
        QCOMPARE(server->requestCount(), qsizetype(1));
    }

    // The manager deletes the replies still running when it goes (with its thread, or at the
    // end of the program): a call still waiting on one fails as a closed connection does, and
    // a write says that it may have reached the server.
    void aCallWhoseManagerGoesFails_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::newRow("read") << QByteArray("GET");
        QTest::newRow("write") << QByteArray("POST");
    }
    void aCallWhoseManagerGoesFails()
    {
        QFETCH(QByteArray, method);
        server->on("*", "/api/v1/sales", FakeResponse::hanging());
        // A raw pointer, because the test deletes the manager itself while the client that uses it
        // still exists.
        auto* manager = new QNetworkAccessManager;
        HttpClient own(manager);
        std::optional<QString> failure;
        bool done = false;
        auto call = [&]() -> QCoro::Task<void> {
            try {
                // Sixty seconds keeps the time-out out of the way, so that the failure can only
                // come from the manager going.
                co_await own.send(method, QUrl(api("/sales")), {}, QByteArrayLiteral("{}"),
                                  std::chrono::seconds(60));
            } catch (const ApiError& error) {
                failure = error.message();
            }
            // Set on both paths. The test can then tell a call that ended without an error from
            // one that is still waiting.
            done = true;
        };
        // Runs up to its first wait and returns. The rest goes on while waitUntil() below lets
        // events through.
        auto running = call();
        // The manager may go only once the request has arrived. Deleted earlier, there might be no
        // running reply to lose, and the write's warning would not be due.
        QVERIFY(orvella::test::waitUntil([&] { return server->requestCount() == 1; }));
        delete manager;
        QVERIFY(orvella::test::waitUntil([&] { return done; }));
        QVERIFY2(failure, "a call whose reply is gone must fail");
        const QString closed = QStringLiteral("The connection to the server closed before it answered.");
        // The read gets the first sentence alone, and the write gets the same sentence, a space
        // and the warning.
        QCOMPARE(*failure, method == "GET" ? closed : closed + u' ' + HttpClient::mayHaveReachedServer());
    }

    // The bound is on silence, not on the whole answer: a body that keeps coming in pieces for
    // longer than the bound arrives whole, and one that stops in the middle for the bound fails
    // with the time-out of its kind, the write sent once.
    void aTrickledAnswerIsBoundByItsGaps_data()
    {
        QTest::addColumn<int>("call");
        QTest::addColumn<bool>("stops");
        const char* calls[] = { "read", "write post", "plain post" };
        for (int call = 0; call < 3; ++call) {
            QTest::addRow("%s, keeps coming", calls[call]) << call << false;
            QTest::addRow("%s, stops mid-way", calls[call]) << call << true;
        }
    }
    void aTrickledAnswerIsBoundByItsGaps()
    {
        QFETCH(int, call);
        QFETCH(bool, stops);
        // 12 pieces 100 ms apart: twice the read bound in all, and longer than the write bound.
        setRequestTimeouts({ std::chrono::milliseconds(500), std::chrono::milliseconds(800) });
        // Builds a JSON list of 300 entries, 7391 bytes in all, so that there is enough to spread
        // over the 12 pieces.
        QByteArray body = "[";
        for (int i = 0; i < 300; ++i)
            body += (i ? "," : "") + QByteArray(R"({"id":)") + QByteArray::number(i) + R"(,"name":"Item"})";
        body += ']';
        FakeResponse answer = FakeResponse::json(body).trickled(12, 100);
        // Half of the pieces arrive and then the line goes quiet with the connection still open,
        // so only the bound on silence can end the call.
        if (stops)
            answer.stallingAfter(6);
        server->on("*", "/api/v1/products", answer);
        CustomHttpClientGet reader(http, session);
        CustomHttpClient writer(http, session);
        PlainHttpClient plain(http);
        const QString url = api("/products");
        auto send = [&]() -> QCoro::Task<HttpResponse> {
            switch (call) {
            case 0: return reader.get(url);
            case 1: return writer.post(url, FormFields { { "total", "10.50" } });
            default: return plain.post(url, { { "email", "a@b.c" } });
            }
        };
        std::optional<ApiError> failure;
        std::optional<HttpResponse> response;
        auto outcome = [&]() -> QCoro::Task<bool> {
            try {
                response = co_await send();
            } catch (const ApiError& error) {
                failure = error;
            }
            co_return true;
        };
        // Leaves ample room for the longest regular course: about 1.2 s for a full answer, or six
        // pieces followed by 800 ms of silence.
        const bool ended = awaitTask(outcome(), 10000);
        setRequestTimeouts({});
        QVERIFY(ended);
        QCOMPARE(server->requestCount(), qsizetype(1));
        const bool write = call != 0;
        // A complete answer ends the test here. The checks after this block are for the rows that
        // stop, where part of the body must not be passed off as a response.
        if (!stops) {
            QVERIFY2(response, failure ? qPrintable(failure->message()) : "no answer");
            QCOMPARE(response->statusCode, 200);
            QCOMPARE(response->text(), QString::fromUtf8(body));
            return;
        }
        QVERIFY2(failure, "an answer that stops must fail");
        // Part of the body had already come in, but the error still carries no HTTP status.
        QCOMPARE(failure->status(), 0);
        QCOMPARE(failure->kind(), write ? ApiError::Kind::WriteTimedOut : ApiError::Kind::ReadTimedOut);
        QCOMPARE(failure->message(), write ? HttpClient::writeTimedOut() : HttpClient::noAnswerInTime());
    }

    // A picture from a server that never answers is given up as empty at the read bound.
    void aPictureWithoutAnAnswerEndsEmpty()
    {
        setRequestTimeouts({ std::chrono::milliseconds(200), std::chrono::milliseconds(300) });
        server->on("GET", "/uploads/logo.png", FakeResponse::hanging());
        QObject context;
        // Empty until the callback runs, which keeps "not called yet" apart from "called with a
        // null image". The second is the result expected here.
        std::optional<QImage> picture;
        fetchPicture(threadNetworkManager(), server->url("/uploads/logo.png"), &context,
                     [&](const QImage& image) { picture = image; });
        const bool ended = orvella::test::waitUntil([&] { return picture.has_value(); }, 5000);
        setRequestTimeouts({});
        QVERIFY(ended);
        QVERIFY(picture->isNull());
    }

    // Reads carry no effect, so the network layer may try them again on a fresh connection.
    void readsMayBeRetried()
    {
        server->enqueue("GET", "/api/v1/business", FakeResponse::droppedConnection());
        server->on("GET", "/api/v1/business", FakeResponse::json(R"({"data":{}})"));
        CustomHttpClientGet reader(http, session);
        const auto result = run([&] { return reader.get(api("/business")); });
        if (auto* failure = std::get_if<QString>(&result)) {
            // Not retried: a plain transport error, without the write's warning.
            QVERIFY(!failure->contains(QStringLiteral("may have reached")));
            QCOMPARE(server->requestCount(), 1);
        } else {
            // The drop was queued for one request only, so a second try meets the standing answer.
            // The number of requests is left open on this path.
            QCOMPARE(std::get<HttpResponse>(result).statusCode, 200);
        }
    }

    // An answer that ends before its Content-Length is not an answer.
    void cutBodyIsATransportError_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::newRow("read") << QByteArray("GET");
        QTest::newRow("write") << QByteArray("POST");
        // Not an HTTP method but a marker that selects PlainHttpClient, which sends a POST.
        QTest::newRow("plain") << QByteArray("PLAIN");
    }
    void cutBodyIsATransportError()
    {
        QFETCH(QByteArray, method);
        const QByteArray body = R"({"token":"abcdef","data":{"is_setup":true}})";
        // Only {"token":"ab arrives, the first 12 bytes. Handed on as a 200, it would look like a
        // successful sign-in with unreadable JSON.
        server->on("*", "/api/v1/sign-in", FakeResponse::json(body).withBodyCutAt(12));
        CustomHttpClientGet reader(http, session);
        CustomHttpClient writer(http, session);
        PlainHttpClient plain(http);
        const QString url = api("/sign-in");
        std::variant<HttpResponse, QString> result;
        if (method == "GET")
            result = run([&] { return reader.get(url); });
        else if (method == "POST")
            result = run([&] { return writer.post(url, FormFields {}); });
        else
            result = run([&] { return plain.post(url, { { "email", "a@b.c" } }); });
        QVERIFY2(std::holds_alternative<QString>(result), "a cut answer must fail");
        QVERIFY(!std::get<QString>(result).isEmpty());
        // The whole body still reads as a whole answer.
        server->on("*", "/api/v1/sign-in", FakeResponse::json(body));
        // Registering the route again took the place of the cut answer, so the same client now
        // gets the full text. This rules out that the body itself was the cause of the failure.
        QCOMPARE(ok(run([&] { return plain.post(url, {}); })).text(), QString::fromUtf8(body));
    }

    // A charset named in the content type is used, with or without quotes. With none named, JSON
    // is read as UTF-8 and everything else here as Latin-1, where the two bytes of "é" turn into
    // two characters. An unknown name leads to Latin-1 even for JSON, so it does not fall back to
    // the JSON rule.
    void bodyCharsetRule_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        const QByteArray utf8 = "caf\xc3\xa9";
        QTest::newRow("json without charset is UTF-8") << QByteArray("application/json") << utf8 << QStringLiteral("café");
        QTest::newRow("named UTF-8") << QByteArray("text/html; charset=UTF-8") << utf8 << QStringLiteral("café");
        QTest::newRow("quoted charset") << QByteArray("text/plain; charset=\"utf-8\"") << utf8 << QStringLiteral("café");
        QTest::newRow("named Latin-1") << QByteArray("text/plain; charset=iso-8859-1") << QByteArray("caf\xe9")
                                       << QStringLiteral("café");
        QTest::newRow("text without charset is Latin-1") << QByteArray("text/plain") << utf8
                                                         << QString::fromLatin1(utf8);
        QTest::newRow("unknown charset is Latin-1") << QByteArray("application/json; charset=klingon") << utf8
                                                    << QString::fromLatin1(utf8);
        QTest::newRow("no content type is Latin-1") << QByteArray() << utf8 << QString::fromLatin1(utf8);
    }
    void bodyCharsetRule()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // decodeBody() is static and depends on its two arguments alone, so no request is needed.
        QCOMPARE(HttpResponse::decodeBody(bytes, contentType), text);
    }
};

// Starts a QCoreApplication, which gives the event loop that the network code needs without
// requiring a display. The moc include that follows is necessary because the Q_OBJECT class is
// declared in a .cpp file.
QTEST_GUILESS_MAIN(TestClients)
#include "test_clients.moc"
