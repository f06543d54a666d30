#pragma once

#include "support/fake_response.h"
#include "support/recorded_request.h"
#include "support/wait.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QUrl>

#include <deque>
#include <functional>

namespace orvella::test {

class FakeServerConnection;

// A REST server for tests on 127.0.0.1 at a free port. It parses HTTP/1.1 itself so that the
// raw bytes survive (a header "Authorization: Bearer " keeps its trailing blank), answers each
// method and path with a canned answer or a function of the request, and records every request.
//
//   FakeServer server;
//   server.on("GET", "/business", FakeResponse::json(200, R"({"data":{}})"));
//   … point the client at server.baseUrl() …
//   QCOMPARE(server.lastRequest().header("Authorization"), QByteArray("Bearer "));
//
// Paths are compared decoded and without the query; a route path that holds "?" is compared
// with path and query together. Method "*" answers any method. Unknown routes get the default
// answer: 404 with {"message":"Not found"}.
class FakeServer final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakeServer)

public:
    using Handler = std::function<FakeResponse(const RecordedRequest&)>;

    // Listens on 127.0.0.1 at port (0: any free port).
    explicit FakeServer(QObject* parent = nullptr, quint16 port = 0);
    ~FakeServer() override;

    bool isListening() const;
    quint16 port() const;
    // "http://127.0.0.1:<port>", no trailing slash.
    QUrl baseUrl() const;
    // baseUrl() followed by pathAndQuery ("/products?page=2"), taken as already encoded.
    QUrl url(const QString& pathAndQuery) const;

    // The standing answer for a method and path (replaces an earlier one).
    void on(const QByteArray& method, const QString& path, const FakeResponse& response);
    void on(const QByteArray& method, const QString& path, Handler handler);
    // One-off answers, used in order before the standing answer.
    void enqueue(const QByteArray& method, const QString& path, const FakeResponse& response);
    // For requests no route matches.
    void setDefaultResponse(const FakeResponse& response);
    void setDefaultHandler(Handler handler);
    void removeRoutes();

    const QList<RecordedRequest>& requests() const { return m_requests; }
    qsizetype requestCount() const { return m_requests.size(); }
    // The latest request, or an invalid one (isValid() false) when none arrived.
    RecordedRequest lastRequest() const;
    QList<RecordedRequest> requestsTo(const QByteArray& method, const QString& path) const;
    // Pumps the event loop until count requests have arrived in all, or timeoutMs passes.
    bool waitForRequests(qsizetype count, int timeoutMs = kWaitBoundMs) const;
    // Forgets the recorded requests; the answers stay.
    void clear();

    // The path of the requests that only mark a point in time (see request_barrier.h): they are
    // answered at once and counted, never recorded.
    static constexpr const char* kBarrierPath = "/__barrier";
    int barriersSeen() const { return m_barriers; }

    int openConnections() const;
    // Drops every client connection (a server going away in the middle of a call).
    void closeConnections();

signals:
    void requestReceived(const orvella::test::RecordedRequest& request);

private:
    friend class FakeServerConnection;

    struct Route {
        Handler handler;
        std::deque<FakeResponse> queued;
    };

    void onNewConnection();
    FakeResponse answer(const RecordedRequest& request);
    Route* findRoute(const QByteArray& method, const QString& path);
    static QString routeKey(const QByteArray& method, const QString& path);

    QTcpServer m_listener;
    QList<QPointer<FakeServerConnection>> m_connections;
    QHash<QString, Route> m_routes;
    Handler m_default;
    QList<RecordedRequest> m_requests;
    int m_nextConnectionId = 1;
    int m_barriers = 0;
};

} // namespace orvella::test
