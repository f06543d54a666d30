#pragma once

#include "support/fake_response.h"
#include "support/recorded_request.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>

#include <optional>

namespace orvella::test {

class FakeServer;

// One client connection of the fake server: reads HTTP/1.1 requests off the socket (keep-alive,
// pipelining, Content-Length and chunked bodies, "Expect: 100-continue") and answers them in order.
class FakeServerConnection final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakeServerConnection)

public:
    FakeServerConnection(QTcpSocket* socket, int id, FakeServer* server);
    ~FakeServerConnection() override;

    int id() const { return m_id; }
    void close();

private:
    enum class Parse { Incomplete, Complete, Bad };

    void onReadyRead();
    void process();
    Parse parseNext(RecordedRequest& request);
    void send(const RecordedRequest& request, const FakeResponse& response);
    // Sends piece (of response.tricklePieces) of the body and schedules the next.
    void trickle(const FakeResponse& response, int piece, bool closeAfter);
    void sendBadRequest();
    void drop(FakeResponse::Drop how);

    QPointer<QTcpSocket> m_socket;
    QPointer<FakeServer> m_server;
    int m_id;
    QByteArray m_buffer;
    bool m_busy = false;          // an answer is pending (delayed or hanging)
    bool m_continueSent = false;  // "100 Continue" already sent for the request being read
    bool m_closing = false;
};

} // namespace orvella::test
