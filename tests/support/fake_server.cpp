/*
 * Accepts local connections, gives each socket to a FakeServerConnection and decides what that
 * connection sends back. The connection parses a request and calls answer(), which records it,
 * looks up a route and returns a queued answer, the standing one or the default. Sockets are
 * served from the event loop, so a test has to let it run before it looks at the recorded
 * requests.
 */
#include "support/fake_server.h"

#include "support/fake_server_connection.h"
#include "support/wait.h"

#include <QTcpSocket>

namespace orvella::test {

FakeServer::FakeServer(QObject* parent, quint16 port)
    : QObject(parent)
{
    m_default = [](const RecordedRequest&) { return FakeResponse::json(404, R"({"message":"Not found"})"); };
    connect(&m_listener, &QTcpServer::newConnection, this, &FakeServer::onNewConnection);
    m_listener.listen(QHostAddress::LocalHost, port);
}

FakeServer::~FakeServer()
{
    // The connections are deleted while the server's members still exist; left to ~QObject as
    // child objects, they would outlive them.
    m_listener.close();
    for (const QPointer<FakeServerConnection>& c : std::as_const(m_connections))
        delete c.data();
}

bool FakeServer::isListening() const
{
    return m_listener.isListening();
}

quint16 FakeServer::port() const
{
    return m_listener.serverPort();
}

QUrl FakeServer::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port()));
}

QUrl FakeServer::url(const QString& pathAndQuery) const
{
    return QUrl(baseUrl().toString() + pathAndQuery, QUrl::StrictMode);
}

QString FakeServer::routeKey(const QByteArray& method, const QString& path)
{
    return QString::fromLatin1(method) + QLatin1Char(' ') + path;
}

void FakeServer::on(const QByteArray& method, const QString& path, const FakeResponse& response)
{
    on(method, path, [response](const RecordedRequest&) { return response; });
}

void FakeServer::on(const QByteArray& method, const QString& path, Handler handler)
{
    // Replaces only the handler; answers already queued for the same key stay and are used first.
    m_routes[routeKey(method, path)].handler = std::move(handler);
}

void FakeServer::enqueue(const QByteArray& method, const QString& path, const FakeResponse& response)
{
    // Creates the route if needed, so a queue can exist without a handler. Once it is empty,
    // answer() falls back to the default.
    m_routes[routeKey(method, path)].queued.push_back(response);
}

void FakeServer::setDefaultResponse(const FakeResponse& response)
{
    m_default = [response](const RecordedRequest&) { return response; };
}

void FakeServer::setDefaultHandler(Handler handler)
{
    m_default = std::move(handler);
}

void FakeServer::removeRoutes()
{
    m_routes.clear();
}

RecordedRequest FakeServer::lastRequest() const
{
    return m_requests.isEmpty() ? RecordedRequest() : m_requests.last();
}

QList<RecordedRequest> FakeServer::requestsTo(const QByteArray& method, const QString& path) const
{
    QList<RecordedRequest> found;
    for (const RecordedRequest& r : m_requests) {
        if (r.method == method && r.path == path)
            found.append(r);
    }
    return found;
}

bool FakeServer::waitForRequests(qsizetype count, int timeoutMs) const
{
    return waitUntil([this, count] { return m_requests.size() >= count; }, timeoutMs);
}

void FakeServer::clear()
{
    m_requests.clear();
}

int FakeServer::openConnections() const
{
    int open = 0;
    // A QPointer turns null when its connection is deleted, so a closed one still counts until the
    // event loop has run its deleteLater().
    for (const QPointer<FakeServerConnection>& c : m_connections)
        open += c ? 1 : 0;
    return open;
}

void FakeServer::closeConnections()
{
    const auto connections = m_connections;
    for (const QPointer<FakeServerConnection>& c : connections) {
        if (c)
            c->close();
    }
}

void FakeServer::onNewConnection()
{
    // One signal may stand for several waiting sockets, so all of them are taken.
    while (QTcpSocket* socket = m_listener.nextPendingConnection()) {
        m_connections.removeIf([](const QPointer<FakeServerConnection>& c) { return c.isNull(); });
        m_connections.append(new FakeServerConnection(socket, m_nextConnectionId++, this));
    }
}

FakeServer::Route* FakeServer::findRoute(const QByteArray& method, const QString& path)
{
    // The exact method is tried first, so a GET route wins over "*" for the same path.
    for (const QByteArray& m : {method, QByteArray("*")}) {
        const auto it = m_routes.find(routeKey(m, path));
        if (it != m_routes.end())
            return &it.value();
    }
    return nullptr;
}

FakeResponse FakeServer::answer(const RecordedRequest& request)
{
    if (request.path == QLatin1String(kBarrierPath)) {
        ++m_barriers;
        return FakeResponse::json(200, "{}");
    }
    // Recording comes before the lookup: unrouted requests are kept too, and a directly connected
    // slot can still set the route for this very request.
    m_requests.append(request);
    emit requestReceived(request);

    Route* route = nullptr;
    // A target /products?q=a%20b looks for "/products?q=a b" first and then for "/products".
    if (!request.rawQuery.isEmpty())
        route = findRoute(request.method, request.path + QLatin1Char('?') + QUrl::fromPercentEncoding(request.rawQuery));
    if (!route)
        route = findRoute(request.method, request.path);
    if (route && !route->queued.empty()) {
        // Copied before pop_front() destroys it. With two answers queued, the third request
        // reaches the handler.
        FakeResponse next = route->queued.front();
        route->queued.pop_front();
        return next;
    }
    if (route && route->handler)
        return route->handler(request);
    return m_default(request);
}

} // namespace orvella::test
