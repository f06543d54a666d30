/*
 * Checks the fake HTTP server from the client's side, over real loopback connections. Most tests
 * register an answer, send a call through QNetworkAccessManager, and compare both the reply and
 * the request the server recorded. Tests that need exact bytes, or a view of the connection
 * closing, write to a raw QTcpSocket instead. QTest runs init and cleanup around each test and
 * each data row, so answers, records and connections don't carry over. Waiting is done by pumping
 * the event loop, which the network classes need to make progress.
 */
#include "support/fake_server.h"
#include "support/fixture_file.h"
#include "support/wait.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTest>

#include <memory>

using orvella::test::FakeResponse;
using orvella::test::FakeServer;
using orvella::test::RecordedRequest;

namespace {

// A snapshot of a call, filled in by start when the call finishes; until then status is 0 and body
// is empty. The reply pointer doesn't own its object: the reply belongs to the network manager, so
// header() may be used only until cleanup deletes that manager.
struct Reply {
    bool finished = false;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    QNetworkReply* reply = nullptr;

    QByteArray header(const QByteArray& name) const { return reply ? reply->rawHeader(name) : QByteArray(); }
};

// Starts a call and collects its answer when it finishes.
std::shared_ptr<Reply> start(QNetworkReply* reply)
{
    auto result = std::make_shared<Reply>();
    result->reply = reply;
    // The lambda holds its own reference to the result, so a caller may drop its copy early. The
    // reply is the context object, which ends the connection when the reply is deleted. Connecting
    // before the event loop runs again means the signal can't be missed.
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, result] {
        result->finished = true;
        result->error = reply->error();
        // Without an HTTP status line the attribute is an invalid variant, which toInt turns into
        // 0. Tests use that 0 to tell that no answer came.
        result->status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // An aborted reply may already be closed, and reading a closed device gives only a warning
        // from Qt.
        result->body = reply->isOpen() ? reply->readAll() : QByteArray();
        result->contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    });
    return result;
}

// Starts a call and pumps the event loop until it ends. When the wait runs out, the result comes
// back with finished false and status 0, so a caller that expects a status fails on its own
// comparison.
std::shared_ptr<Reply> finish(QNetworkReply* reply)
{
    auto result = start(reply);
    if (!orvella::test::waitUntil([&] { return result->finished; }))
        qWarning("call did not finish");
    return result;
}

// Reads from a raw socket until the server closes it.
QByteArray readUntilClosed(QTcpSocket& socket)
{
    QByteArray all;
    // The result of the wait is ignored on purpose: if the server hasn't closed the socket within
    // 5000 ms, the bytes read so far are returned and the caller's checks decide.
    orvella::test::waitUntil(
        [&] {
            all += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        5000);
    return all + socket.readAll();
}

} // namespace

class TestFakeServer final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keepsRawHeaderBytesAndQuery();
    void unknownRoutesGetJson404();
    void answersPerMethodAndPath();
    void routeWithQueryAndAnyMethod();
    void answersWithAFunctionOfTheRequest();
    void queuedAnswersComeFirst();
    void decodesUrlEncodedForm();
    void decodesMultipartFromQHttpMultiPart();
    void readsChunkedPipelinedRequestsAndHonoursClose();
    void answersExpectContinue();
    void rejectsGarbage();
    void delayedAnswerArrivesAfterItsDelay();
    void hangingAnswerLetsTheClientTimeOut();
    void servesHtmlBodiesUnchanged();
    void clearForgetsRequestsButKeepsAnswers();
    void dropsOrCutsTheAnswerWhenAsked_data();
    void dropsOrCutsTheAnswerWhenAsked();
    void theDemoFixtureSignsInTheDemoAccountOnly_data();
    void theDemoFixtureSignsInTheDemoAccountOnly();

private:
    // The server has to outlive the client that talks to it. Declared first, it is also destroyed
    // last if cleanup hasn't run.
    std::unique_ptr<FakeServer> m_server;
    std::unique_ptr<QNetworkAccessManager> m_nam;
};

// The numbers select the response in the test below: 0 drops the connection, 1 resets it, and 2
// sends the headers with only part of the body.
void TestFakeServer::dropsOrCutsTheAnswerWhenAsked_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("closed before the answer") << 0;
    QTest::newRow("reset before the answer") << 1;
    QTest::newRow("body cut short") << 2;
}

void TestFakeServer::dropsOrCutsTheAnswerWhenAsked()
{
    QFETCH(int, kind);
    const QByteArray body = "0123456789";
    const FakeResponse response = kind == 0 ? FakeResponse::droppedConnection()
        : kind == 1                         ? FakeResponse::resetConnection()
                                            : FakeResponse::text(200, body).withBodyCutAt(4);
    m_server->on("POST", QStringLiteral("/sale"), response);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_server->port());
    QVERIFY(socket.waitForConnected(5000));
    // The body "a=1" matches the Content-Length of 3, so the server has a complete request before
    // it breaks off.
    socket.write("POST /sale HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n\r\na=1");
    const QByteArray answer = readUntilClosed(socket);
    // The request is recorded in all three cases: the server received the sale even though the
    // client never got a full answer.
    QCOMPARE(m_server->requestsTo("POST", QStringLiteral("/sale")).size(), 1);
    if (kind < 2) {
        QVERIFY2(answer.isEmpty(), answer.constData());
        return;
    }
    // The header still promises the full 10 bytes while only the first 4, "0123", follow. A client
    // can notice the cut only by comparing the two.
    QVERIFY(answer.contains("Content-Length: 10\r\n"));
    QVERIFY(answer.endsWith("\r\n\r\n0123"));
}

// The demo server of scripts/run.sh: the development fixture with the files beside it.
void TestFakeServer::theDemoFixtureSignsInTheDemoAccountOnly_data()
{
    // The forms are sent as they stand, so the @ of the address is already written as %40. The
    // wrong password is the right one cut short, which shows that a matching beginning isn't
    // enough.
    QTest::addColumn<QByteArray>("form");
    QTest::addColumn<int>("status");
    QTest::newRow("the demo account") << QByteArray("email=demo%40orvella.test&password=demo1234") << 200;
    QTest::newRow("a wrong password") << QByteArray("email=demo%40orvella.test&password=demo") << 422;
    QTest::newRow("another account") << QByteArray("email=me%40example.com&password=demo1234") << 422;
    QTest::newRow("nothing") << QByteArray() << 422;
}
void TestFakeServer::theDemoFixtureSignsInTheDemoAccountOnly()
{
    QFETCH(QByteArray, form);
    QFETCH(int, status);
    // An empty string is the expected result of loading the file; QCOMPARE prints any other text
    // when it fails.
    QCOMPARE(orvella::test::serveFixtureFile(*m_server, QStringLiteral(ORVELLA_TEST_DATA_DIR "/dev_server.json")),
             QString());
    QNetworkRequest request(m_server->url(QStringLiteral("/api/v1/sign-in")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    const auto reply = finish(m_nam->post(request, form));
    QCOMPARE(reply->status, status);
    // Checks both directions: the token is in the answer to a successful sign-in, and absent from
    // each refused one.
    QCOMPARE(reply->body.contains("dev-token-123"), status == 200);
    // The answers of the folder beside the main file are served too.
    const auto brands = finish(m_nam->get(QNetworkRequest(m_server->url(QStringLiteral("/api/v1/brands")))));
    QCOMPARE(brands->status, 200);
    QVERIFY(brands->body.contains("Acme"));
}

// Gives each test its own server, with its own port and no answers or records from the test
// before. If a check here fails, QTest skips the test function.
void TestFakeServer::init()
{
    m_server = std::make_unique<FakeServer>();
    QVERIFY(m_server->isListening());
    QVERIFY(m_server->port() != 0);
    m_nam = std::make_unique<QNetworkAccessManager>();
}

void TestFakeServer::cleanup()
{
    // The client goes first: deleting the manager also deletes its replies, so no call is left
    // running when the server is destroyed.
    m_nam.reset();
    m_server.reset();
}

void TestFakeServer::keepsRawHeaderBytesAndQuery()
{
    QCOMPARE(m_server->baseUrl().toString(), QStringLiteral("http://127.0.0.1:%1").arg(m_server->port()));
    QNetworkRequest request(m_server->url(QStringLiteral("/api/v1/business?platform=purchases&q=a%2Bb%20c&plus=x+y")));
    request.setRawHeader("Authorization", "Bearer ");
    request.setRawHeader("X-Padded", "  value\t ");
    // No answer is registered for this path, and the reply is ignored: only the recorded request
    // matters here.
    finish(m_nam->get(request));

    QCOMPARE(m_server->requestCount(), 1);
    const RecordedRequest r = m_server->lastRequest();
    QVERIFY(r.isValid());
    QCOMPARE(r.method, QByteArray("GET"));
    QCOMPARE(r.path, QStringLiteral("/api/v1/business"));
    QCOMPARE(r.rawQuery, QByteArray("platform=purchases&q=a%2Bb%20c&plus=x+y"));
    QCOMPARE(r.target, QByteArray("/api/v1/business?platform=purchases&q=a%2Bb%20c&plus=x+y"));
    QCOMPARE(r.queryValue(QStringLiteral("platform")), QStringLiteral("purchases"));
    // Query values are percent-decoded, so "a%2Bb%20c" becomes "a+b c", but a literal plus stays a
    // plus, as "x+y" shows. Form fields differ: there a plus stands for a blank.
    QCOMPARE(r.queryValue(QStringLiteral("q")), QStringLiteral("a+b c"));
    QCOMPARE(r.queryValue(QStringLiteral("plus")), QStringLiteral("x+y"));
    QCOMPARE(r.httpVersion, QByteArray("HTTP/1.1"));
    // The trailing blank survives in the lookup and in the raw bytes.
    QCOMPARE(r.header("authorization"), QByteArray("Bearer "));
    QVERIFY(r.rawHeaders.contains("Authorization: Bearer \r\n"));
    // The blanks before the value are gone while the tab and blank after it are kept, so only the
    // leading side is trimmed.
    QCOMPARE(r.header("X-Padded"), QByteArray("value\t "));
    QVERIFY(r.rawHead.startsWith("GET /api/v1/business?platform=purchases&q=a%2Bb%20c&plus=x+y HTTP/1.1\r\n"));
    QVERIFY(r.rawHead.endsWith(r.rawHeaders));
    QVERIFY(r.hasHeader("Host"));
    QVERIFY(!r.hasHeader("Cookie"));
    QVERIFY(r.body.isEmpty());
}

void TestFakeServer::unknownRoutesGetJson404()
{
    // Before the first request, lastRequest gives a record whose isValid() is false, so it can be
    // called without checking the count.
    QVERIFY(!m_server->lastRequest().isValid());
    const auto reply = finish(m_nam->get(QNetworkRequest(m_server->url(QStringLiteral("/nowhere")))));
    QCOMPARE(reply->status, 404);
    QCOMPARE(reply->contentType, QByteArray("application/json"));
    QCOMPARE(reply->body, QByteArray(R"({"message":"Not found"})"));

    m_server->setDefaultResponse(FakeResponse::json(500, R"({"message":"down"})"));
    QCOMPARE(finish(m_nam->get(QNetworkRequest(m_server->url(QStringLiteral("/nowhere")))))->status, 500);
}

void TestFakeServer::answersPerMethodAndPath()
{
    m_server->on("GET", QStringLiteral("/products"),
                 FakeResponse::json(200, R"({"data":[1,2.0]})").withHeader("X-Total", "2"));
    m_server->on("POST", QStringLiteral("/products"), FakeResponse::json(201, R"({"message":"Created"})"));

    const auto list = finish(m_nam->get(QNetworkRequest(m_server->url(QStringLiteral("/products")))));
    QCOMPARE(list->status, 200);
    QCOMPARE(list->body, QByteArray(R"({"data":[1,2.0]})"));
    QCOMPARE(list->header("X-Total"), QByteArray("2"));

    QNetworkRequest post(m_server->url(QStringLiteral("/products")));
    post.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    const auto created = finish(m_nam->post(post, QByteArray(R"({"name":"Rice"})")));
    QCOMPARE(created->status, 201);
    QCOMPARE(m_server->lastRequest().body, QByteArray(R"({"name":"Rice"})"));
    // The body {"name":"Rice"} is 15 bytes long.
    QCOMPARE(m_server->lastRequest().header("Content-Length"), QByteArray("15"));

    // A route matches on its method and its whole path: DELETE on a known path and GET on a longer
    // one both fall through to the default 404.
    QCOMPARE(finish(m_nam->deleteResource(QNetworkRequest(m_server->url(QStringLiteral("/products")))))->status, 404);
    QCOMPARE(finish(m_nam->get(QNetworkRequest(m_server->url(QStringLiteral("/products/1")))))->status, 404);

    QCOMPARE(m_server->requestsTo("GET", QStringLiteral("/products")).size(), 1);
    QCOMPARE(m_server->requestsTo("POST", QStringLiteral("/products")).size(), 1);
    // Unmatched calls are recorded too: GET, POST, DELETE and the GET of /products/1 make 4.
    QCOMPARE(m_server->requestCount(), 4);
    // One after the other, the calls shared one kept-alive connection.
    for (const RecordedRequest& r : m_server->requests())
        QCOMPARE(r.connectionId, m_server->requests().first().connectionId);
}

void TestFakeServer::routeWithQueryAndAnyMethod()
{
    // The route with a query wins for exactly that query, even though the bare path is registered
    // after it. Another query, such as platform=sales, falls back to the bare path.
    m_server->on("GET", QStringLiteral("/new-invoice?platform=purchases"), FakeResponse::text(200, "P-0042"));
    m_server->on("GET", QStringLiteral("/new-invoice"), FakeResponse::text(200, "other"));
    m_server->on("*", QStringLiteral("/any"), FakeResponse::empty(204));
    QCOMPARE(finish(m_nam->get(QNetworkRequest(m_server->url(QStringLiteral("/new-invoice?platform=purchases")))))->body,
             QByteArray("P-0042"));
    QCOMPARE(finish(m_nam->get(QNetworkRequest(m_server->url(QStringLiteral("/new-invoice?platform=sales")))))->body,
             QByteArray("other"));
    QCOMPARE(finish(m_nam->put(QNetworkRequest(m_server->url(QStringLiteral("/any"))), QByteArray("x")))->status, 204);
}

void TestFakeServer::answersWithAFunctionOfTheRequest()
{
    // The function runs for each request, so the same route can refuse the first call, which has
    // no Authorization header, and accept the second, which has one.
    m_server->on("POST", QStringLiteral("/echo"), [](const RecordedRequest& r) {
        if (r.header("Authorization") != "Bearer good")
            return FakeResponse::json(401, R"({"message":"Unauthenticated."})");
        return FakeResponse::json(200, "{\"got\":\"" + r.body + "\"}");
    });
    QNetworkRequest request(m_server->url(QStringLiteral("/echo")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("text/plain"));
    QCOMPARE(finish(m_nam->post(request, QByteArray("abc")))->status, 401);
    request.setRawHeader("Authorization", "Bearer good");
    const auto ok = finish(m_nam->post(request, QByteArray("abc")));
    QCOMPARE(ok->status, 200);
    QCOMPARE(ok->body, QByteArray(R"({"got":"abc"})"));
}

void TestFakeServer::queuedAnswersComeFirst()
{
    m_server->on("GET", QStringLiteral("/business"), FakeResponse::json(200, "{}"));
    // Queued answers are used once each, in the order they were added, and don't replace the
    // standing answer. The four calls therefore get 500, 401, 200 and 200.
    m_server->enqueue("GET", QStringLiteral("/business"), FakeResponse::json(500, R"({"message":"first"})"));
    m_server->enqueue("GET", QStringLiteral("/business"), FakeResponse::json(401, R"({"message":"second"})"));
    const QUrl url = m_server->url(QStringLiteral("/business"));
    QCOMPARE(finish(m_nam->get(QNetworkRequest(url)))->status, 500);
    QCOMPARE(finish(m_nam->get(QNetworkRequest(url)))->status, 401);
    QCOMPARE(finish(m_nam->get(QNetworkRequest(url)))->status, 200);
    QCOMPARE(finish(m_nam->get(QNetworkRequest(url)))->status, 200);
}

void TestFakeServer::decodesUrlEncodedForm()
{
    QNetworkRequest request(m_server->url(QStringLiteral("/sign-in")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    // The body has to be split at & before anything is decoded. The %26 inside "A+B%26C" then
    // stays part of the value "A B&C", and the count is 5 fields; decoding first would give 6.
    // Names are decoded as UTF-8 just like values.
    finish(m_nam->post(request, QByteArray("phone=%2B8801700&name=A+B%26C&empty=&bare&n%C3%A4me=%E0%A6%95")));
    const RecordedRequest r = m_server->lastRequest();
    QCOMPARE(r.formFields.size(), 5);
    QCOMPARE(r.formField(QStringLiteral("phone")), QStringLiteral("+8801700"));
    QCOMPARE(r.formField(QStringLiteral("name")), QStringLiteral("A B&C"));
    // An empty QString equals a missing one in a comparison, so hasFormField is what tells a field
    // sent empty, or sent without =, from one that wasn't sent.
    QVERIFY(r.hasFormField(QStringLiteral("empty")));
    QCOMPARE(r.formField(QStringLiteral("empty")), QString());
    QVERIFY(r.hasFormField(QStringLiteral("bare")));
    QCOMPARE(r.formField(QString::fromUtf8("n\xC3\xA4me")), QString::fromUtf8("\xE0\xA6\x95"));
    QVERIFY(!r.hasFormField(QStringLiteral("missing")));
}

void TestFakeServer::decodesMultipartFromQHttpMultiPart()
{
    // Bytes that look like a delimiter and line ends inside the file must survive.
    QByteArray image("\x89PNG\r\n\x1A\n", 8);
    // The explicit length is needed because the data begins with a NUL, where a length taken from
    // the C string would stop at once. The 24 bytes include the literal's closing NUL, so the
    // whole image is 8 + 24 + 3000 = 3032 bytes.
    image += QByteArray("\0\r\n--not-the-boundary\r\n", 24);
    image += QByteArray(3000, 'x');

    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart name;
    name.setHeader(QNetworkRequest::ContentDispositionHeader, QVariant(QByteArray("form-data; name=\"productName\"")));
    name.setBody(QString::fromUtf8("Rice \xE0\xA6\x9A\xE0\xA6\xBE\xE0\xA6\xB2").toUtf8());
    multi->append(name);
    QHttpPart empty;
    empty.setHeader(QNetworkRequest::ContentDispositionHeader, QVariant(QByteArray("form-data; name=\"vat_id\"")));
    multi->append(empty);
    QHttpPart file;
    // The semicolon inside the quoted file name must not be read as the end of the parameter.
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QVariant(QByteArray("form-data; name=\"productPicture\"; filename=\"photo; 1.png\"")));
    file.setHeader(QNetworkRequest::ContentTypeHeader, QVariant(QByteArray("image/png")));
    file.setBody(image);
    multi->append(file);

    m_server->on("POST", QStringLiteral("/products"), FakeResponse::json(200, R"({"message":"ok"})"));
    const auto reply = finish(m_nam->post(QNetworkRequest(m_server->url(QStringLiteral("/products"))), multi));
    // The manager reads the parts while it uploads, so the multipart object must live as long as
    // the call. The reply exists only once the post has begun; as its child, the object is then
    // deleted along with it.
    multi->setParent(reply->reply);
    QCOMPARE(reply->status, 200);

    const RecordedRequest r = m_server->lastRequest();
    QVERIFY(r.header("Content-Type").startsWith("multipart/form-data; boundary="));
    QCOMPARE(r.parts.size(), 3);
    QCOMPARE(r.parts[0].name, QByteArray("productName"));
    QVERIFY(!r.parts[0].hasFilename);
    QCOMPARE(r.parts[0].text(), QString::fromUtf8("Rice \xE0\xA6\x9A\xE0\xA6\xBE\xE0\xA6\xB2"));
    QCOMPARE(r.parts[1].name, QByteArray("vat_id"));
    QVERIFY(r.parts[1].body.isEmpty());
    const auto* picture = r.part("productPicture");
    QVERIFY(picture);
    QVERIFY(picture->hasFilename);
    QCOMPARE(picture->filename, QByteArray("photo; 1.png"));
    QCOMPARE(picture->contentType, QByteArray("image/png"));
    QCOMPARE(picture->body, image);
    // A part that wasn't sent gives null, which is why picture is checked before its members are
    // read.
    QVERIFY(!r.part("missing"));
}

void TestFakeServer::readsChunkedPipelinedRequestsAndHonoursClose()
{
    m_server->on("POST", QStringLiteral("/upload"), FakeResponse::text(200, "stored"));
    m_server->on("GET", QStringLiteral("/ping"), FakeResponse::text(200, "pong"));
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_server->port());
    QVERIFY(socket.waitForConnected(5000));
    // Two requests in one write: a chunked upload with an extension and a trailer, then a GET
    // that asks the server to close.
    socket.write("POST /upload HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n"
                 "Content-Type: application/x-www-form-urlencoded\r\n\r\n"
                 "5;note=1\r\na=1&b\r\n"
                 "A\r\n=two+words\r\n"
                 "0\r\nX-Trailer: t\r\n\r\n"
                 "GET /ping HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    // Only the "Connection: close" of the second request makes the server end the connection;
    // without it this read would last its full 5 seconds.
    const QByteArray answer = readUntilClosed(socket);
    QCOMPARE(answer.count("HTTP/1.1 200 OK\r\n"), 2);
    // Pipelined requests must be answered in the order they were sent, since the client has
    // nothing else to match answers by.
    QVERIFY(answer.indexOf("stored") < answer.indexOf("pong"));
    QVERIFY(answer.contains("Connection: close\r\n"));
    QVERIFY(answer.endsWith("\r\n\r\npong"));

    QCOMPARE(m_server->requestCount(), 2);
    const RecordedRequest upload = m_server->requests().at(0);
    QVERIFY(upload.chunked);
    // Chunk sizes are hexadecimal: 5 covers "a=1&b" and A, which is 10, covers "=two+words". Field
    // b is split across the two chunks, so the form can be decoded only after they are joined; the
    // extension and the trailer stay out of the body.
    QCOMPARE(upload.body, QByteArray("a=1&b=two+words"));
    QCOMPARE(upload.formField(QStringLiteral("b")), QStringLiteral("two words"));
    QCOMPARE(m_server->requests().at(1).path, QStringLiteral("/ping"));
    QCOMPARE(m_server->requests().at(1).connectionId, upload.connectionId);
}

void TestFakeServer::answersExpectContinue()
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_server->port());
    QVERIFY(socket.waitForConnected(5000));
    // The headers announce 4 bytes of body but hold them back until the server agrees to take
    // them.
    socket.write("PUT /big HTTP/1.1\r\nHost: x\r\nContent-Length: 4\r\nExpect: 100-continue\r\n\r\n");
    QByteArray got;
    QVERIFY(orvella::test::waitUntil([&] {
        got += socket.readAll();
        return got.contains("\r\n\r\n");
    }));
    QCOMPARE(got, QByteArray("HTTP/1.1 100 Continue\r\n\r\n"));
    // The interim answer isn't the end of the request: it counts as recorded only once its body
    // has arrived.
    QCOMPARE(m_server->requestCount(), 0);
    socket.write("data");
    QVERIFY(m_server->waitForRequests(1));
    QCOMPARE(m_server->lastRequest().body, QByteArray("data"));
}

void TestFakeServer::rejectsGarbage()
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_server->port());
    QVERIFY(socket.waitForConnected(5000));
    socket.write("NONSENSE\r\n\r\n");
    // A line that isn't an HTTP request gets a 400, after which the server closes the connection;
    // nothing is recorded, so request counts cover parsed requests only.
    QVERIFY(readUntilClosed(socket).startsWith("HTTP/1.1 400 Bad Request\r\n"));
    QCOMPARE(m_server->requestCount(), 0);
}

void TestFakeServer::delayedAnswerArrivesAfterItsDelay()
{
    m_server->on("GET", QStringLiteral("/slow"), FakeResponse::json(200, R"({"data":[]})").withDelay(500));
    // Uses start rather than finish so that the slow call stays open while the fast one is made.
    const auto reply = start(m_nam->get(QNetworkRequest(m_server->url(QStringLiteral("/slow")))));
    // The server records a request when it arrives, not when it is answered, so this returns while
    // the delay is still running. The new route is then added with an answer pending.
    QVERIFY(m_server->waitForRequests(1));
    m_server->on("GET", QStringLiteral("/fast"), FakeResponse::json(200, "{}"));
    const auto fast = start(m_nam->get(QNetworkRequest(m_server->url(QStringLiteral("/fast")))));
    QVERIFY(orvella::test::waitUntil([&] { return fast->finished; }));
    // Holds only if the fast call ends within the 500 ms of the slow one, so a shorter delay would
    // make the check depend on the machine's load.
    QVERIFY(!reply->finished);
    QVERIFY(orvella::test::waitUntil([&] { return reply->finished; }));
    QCOMPARE(reply->status, 200);
    QCOMPARE(reply->body, QByteArray(R"({"data":[]})"));
}

void TestFakeServer::hangingAnswerLetsTheClientTimeOut()
{
    m_server->on("GET", QStringLiteral("/hang"), FakeResponse::hanging());
    m_server->on("GET", QStringLiteral("/ok"), FakeResponse::json(200, "{}"));
    QNetworkRequest request(m_server->url(QStringLiteral("/hang")));
    // The client has to give up by itself, since the server never answers; 300 ms keeps the test
    // short, far below the bound of finish.
    request.setTransferTimeout(300);
    const auto reply = finish(m_nam->get(request));
    QVERIFY(reply->finished);
    // The transfer timeout aborts the call, and either error code is accepted as the sign of it.
    QVERIFY(reply->error == QNetworkReply::OperationCanceledError || reply->error == QNetworkReply::TimeoutError);
    QCOMPARE(reply->status, 0);
    QCOMPARE(m_server->requestsTo("GET", QStringLiteral("/hang")).size(), 1);
    // The server still answers other calls.
    QCOMPARE(finish(m_nam->get(QNetworkRequest(m_server->url(QStringLiteral("/ok")))))->status, 200);
}

void TestFakeServer::servesHtmlBodiesUnchanged()
{
    // Mixes \r\n and \n line ends, so any conversion on the way would show in the comparison.
    const QByteArray page = "<!DOCTYPE html>\r\n<html><head><title>503</title></head><body>Maintenance</body></html>\n";
    m_server->on("GET", QStringLiteral("/business"), FakeResponse::html(503, page));
    const auto reply = finish(m_nam->get(QNetworkRequest(m_server->url(QStringLiteral("/business")))));
    QCOMPARE(reply->status, 503);
    // Qt reports a 503 as an error, yet the body stays readable; that is why start collects error,
    // status and body side by side.
    QCOMPARE(reply->error, QNetworkReply::ServiceUnavailableError);
    QCOMPARE(reply->contentType, QByteArray("text/html; charset=utf-8"));
    QCOMPARE(reply->body, page);
}

void TestFakeServer::clearForgetsRequestsButKeepsAnswers()
{
    m_server->on("GET", QStringLiteral("/units"), FakeResponse::json(200, R"({"data":[]})"));
    const QUrl url = m_server->url(QStringLiteral("/units"));
    finish(m_nam->get(QNetworkRequest(url)));
    QCOMPARE(m_server->requestCount(), 1);
    m_server->clear();
    QCOMPARE(m_server->requestCount(), 0);
    QVERIFY(!m_server->lastRequest().isValid());
    QCOMPARE(finish(m_nam->get(QNetworkRequest(url)))->status, 200);
    // The count is 1, not 2, because the call made before clear() is gone from the records.
    QCOMPARE(m_server->requestsTo("GET", QStringLiteral("/units")).size(), 1);

    // The client may still hold a kept-alive connection, so the wait for 0 makes sure that the
    // last call has to open a new one.
    m_server->closeConnections();
    QVERIFY(orvella::test::waitUntil([&] { return m_server->openConnections() == 0; }));
    QCOMPARE(finish(m_nam->get(QNetworkRequest(url)))->status, 200);
}

// Runs on a QCoreApplication, which supplies the event loop for the sockets without needing a
// display.
QTEST_GUILESS_MAIN(TestFakeServer)
#include "test_fake_server.moc"
