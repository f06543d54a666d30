/*
 * Serves one client socket: it gathers bytes, cuts HTTP requests out of them, asks the server for
 * each answer and writes it with the delay, cut or drop that the answer calls for. onReadyRead()
 * feeds process(), which alternates parseNext() and send() until a request is incomplete or m_busy
 * or m_closing is set. A delayed answer sets m_busy and calls process() again afterwards, so
 * requests sent back to back are answered in order. The object deletes itself once the socket has
 * disconnected.
 */
#include "support/fake_server_connection.h"

#include "support/fake_server.h"
#include "support/http_body_decoder.h"

#include <QTimer>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#endif

namespace orvella::test {

namespace {

// Limit for a head whose closing blank line has not arrived: 1 << 20 is 1,048,576 bytes. Beyond it
// the request counts as malformed, so the buffer does not grow without end.
constexpr qsizetype kMaxHead = 1 << 20;

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 422: return "Unprocessable Entity";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    // Other codes still get a phrase: 418 goes out as "418 Status".
    default: return "Status";
    }
}

// Header values may be comma lists: in "keep-alive, Close" the token "close" is found, since
// pieces are trimmed and case is ignored.
bool hasToken(const QByteArray& value, QByteArrayView token)
{
    for (const QByteArray& piece : value.split(',')) {
        if (QByteArrayView(piece.trimmed()).compare(token, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool hasHeader(const RawHeaders& headers, QByteArrayView name)
{
    for (const auto& header : headers) {
        if (QByteArrayView(header.first).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Reads a chunked body starting at pos. Returns the offset after it, or -1 when incomplete,
// or -2 when malformed.
qsizetype readChunked(const QByteArray& buffer, qsizetype pos, QByteArray& body)
{
    // Each call starts again at the first chunk, so what an earlier, incomplete attempt collected
    // has to go. For "4\r\nWiki\r\n0\r\n\r\n" from 0, the data starts at 3, the next size line at
    // 9, the trailer at 12, and 14 is returned.
    body.clear();
    while (true) {
        const qsizetype lineEnd = buffer.indexOf("\r\n", pos);
        if (lineEnd < 0)
            return -1;
        QByteArray sizeText = buffer.mid(pos, lineEnd - pos);
        // Anything after ";" is a chunk extension and is ignored: "1A;x=y" means 26 bytes, as
        // sizes are hexadecimal.
        if (const qsizetype ext = sizeText.indexOf(';'); ext >= 0)
            sizeText.truncate(ext);
        bool ok = false;
        const qlonglong size = sizeText.trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0)
            return -2;
        pos = lineEnd + 2;
        if (size == 0) {
            // Trailer lines up to an empty line.
            while (true) {
                const qsizetype end = buffer.indexOf("\r\n", pos);
                if (end < 0)
                    return -1;
                const bool emptyLine = end == pos;
                pos = end + 2;
                if (emptyLine)
                    return pos;
            }
        }
        if (buffer.size() < pos + size + 2)
            return -1;
        body.append(buffer.constData() + pos, size);
        if (buffer.mid(pos + size, 2) != "\r\n")
            return -2;
        pos += size + 2;
    }
}

} // namespace

FakeServerConnection::FakeServerConnection(QTcpSocket* socket, int id, FakeServer* server)
    : QObject(server)
    , m_socket(socket)
    , m_server(server)
    , m_id(id)
{
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, &FakeServerConnection::onReadyRead);
    // The socket is a child of this object and is still emitting the signal here, so the deletion
    // has to wait for the event loop.
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        m_closing = true;
        deleteLater();
    });
    // Bytes that came before the connect above would raise no further signal, so they are fetched
    // by hand.
    onReadyRead();
}

FakeServerConnection::~FakeServerConnection()
{
    if (m_socket)
        m_socket->abort();
}

void FakeServerConnection::close()
{
    m_closing = true;
    if (m_socket)
        m_socket->abort();
    // Deferred, because close() may be called from a request handler while process() of this same
    // object is still running.
    deleteLater();
}

void FakeServerConnection::onReadyRead()
{
    if (!m_socket)
        return;
    m_buffer.append(m_socket->readAll());
    process();
}

void FakeServerConnection::process()
{
    // One read may bring several requests, and send() may set either flag, so both are checked
    // before each round. Bytes not yet used stay in m_buffer.
    while (!m_busy && !m_closing && m_server) {
        RecordedRequest request;
        const Parse result = parseNext(request);
        if (result == Parse::Incomplete)
            return;
        if (result == Parse::Bad) {
            sendBadRequest();
            return;
        }
        request.connectionId = m_id;
        const FakeResponse response = m_server->answer(request);
        send(request, response);
    }
}

// Takes the first whole request off the front of m_buffer. Apart from leading blank lines, nothing
// is removed until the request is complete, so after Incomplete the next call parses it again from
// the start. Bytes of a following request stay in place.
FakeServerConnection::Parse FakeServerConnection::parseNext(RecordedRequest& request)
{
    // Blank lines between requests are allowed.
    while (m_buffer.startsWith("\r\n"))
        m_buffer.remove(0, 2);
    const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return m_buffer.size() > kMaxHead ? Parse::Bad : Parse::Incomplete;

    // The 2 extra bytes keep the line end of the last header, so the loop below finds one on each
    // line. For "GET / HTTP/1.1\r\n\r\n" headEnd is 14, and rawHeaders comes out empty.
    request.rawHead = m_buffer.left(headEnd + 2);
    const qsizetype lineEnd = request.rawHead.indexOf("\r\n");
    const QList<QByteArray> requestLine = request.rawHead.left(lineEnd).split(' ');
    if (requestLine.size() != 3 || requestLine[0].isEmpty() || !requestLine[2].startsWith("HTTP/"))
        return Parse::Bad;
    request.method = requestLine[0];
    request.target = requestLine[1];
    request.httpVersion = requestLine[2];
    request.rawHeaders = request.rawHead.mid(lineEnd + 2);

    qsizetype pos = 0;
    while (pos < request.rawHeaders.size()) {
        const qsizetype end = request.rawHeaders.indexOf("\r\n", pos);
        const QByteArray line = request.rawHeaders.mid(pos, end - pos);
        pos = end + 2;
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return Parse::Bad;
        QByteArray value = line.mid(colon + 1);
        // Only leading blanks are skipped; trimmed() would also take the trailing ones.
        qsizetype lead = 0;
        while (lead < value.size() && (value[lead] == ' ' || value[lead] == '\t'))
            ++lead;
        request.headers.append({line.left(colon), value.mid(lead)});
    }

    // "/a%20b?x=1" gives rawPath "/a%20b", path "/a b" and rawQuery "x=1".
    const qsizetype q = request.target.indexOf('?');
    request.rawPath = q < 0 ? request.target : request.target.left(q);
    request.rawQuery = q < 0 ? QByteArray() : request.target.mid(q + 1);
    request.path = QUrl::fromPercentEncoding(request.rawPath);
    request.query.setQuery(QString::fromUtf8(request.rawQuery));

    const qsizetype bodyStart = headEnd + 4;
    // With neither chunked coding nor Content-Length, the request has no body and ends with its
    // head.
    qsizetype consumed = bodyStart;
    const bool expectsContinue = hasToken(request.header("Expect"), "100-continue");
    // Tested before Content-Length, which is ignored when a request carries both.
    if (hasToken(request.header("Transfer-Encoding"), "chunked")) {
        request.chunked = true;
        const qsizetype end = readChunked(m_buffer, bodyStart, request.body);
        if (end == -2)
            return Parse::Bad;
        if (end == -1) {
            // The client may hold its body back until it sees this interim answer. The flag keeps
            // it to one per request, although this code runs again whenever more bytes arrive.
            if (expectsContinue && !m_continueSent && m_socket) {
                m_continueSent = true;
                m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
            }
            return Parse::Incomplete;
        }
        consumed = end;
    } else if (request.hasHeader("Content-Length")) {
        bool ok = false;
        const qlonglong length = request.header("Content-Length").trimmed().toLongLong(&ok);
        if (!ok || length < 0)
            return Parse::Bad;
        if (m_buffer.size() < bodyStart + length) {
            if (expectsContinue && !m_continueSent && m_socket) {
                m_continueSent = true;
                m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
            }
            return Parse::Incomplete;
        }
        request.body = m_buffer.mid(bodyStart, length);
        consumed = bodyStart + length;
    }
    m_buffer.remove(0, consumed);
    // Reset for the next request on the same connection, which may expect its own interim answer.
    m_continueSent = false;
    decodeBody(request);
    return Parse::Complete;
}

void FakeServerConnection::drop(FakeResponse::Drop how)
{
    // Set first, so that process() takes no further request from the buffer.
    m_closing = true;
    if (!m_socket)
        return;
#ifdef Q_OS_UNIX
    if (how == FakeResponse::Drop::Reset) {
        // A zero linger time makes the close send RST in place of FIN.
        const linger immediate { 1, 0 };
        ::setsockopt(static_cast<int>(m_socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &immediate,
                     sizeof immediate);
        // The option must be in place while the descriptor is still open, hence before this call.
        m_socket->abort();
        return;
    }
#else
    Q_UNUSED(how);
#endif
    // Outside Unix a Reset ends here as well and becomes an orderly close.
    m_socket->disconnectFromHost();
}

void FakeServerConnection::send(const RecordedRequest& request, const FakeResponse& response)
{
    // Drop comes before hang, and both before the delay, so withDelay() changes nothing for either
    // of them.
    if (response.drop != FakeResponse::Drop::None) {
        drop(response.drop);
        return;
    }
    if (response.hang) {
        m_busy = true; // never answered; later requests on this connection wait behind it
        return;
    }
    // HTTP/1.1 connections stay open unless the client says "close"; HTTP/1.0 ones close unless it
    // says "keep-alive".
    const bool clientCloses = hasToken(request.header("Connection"), "close")
        || (request.httpVersion == "HTTP/1.0" && !hasToken(request.header("Connection"), "keep-alive"));
    const bool closeAfter = clientCloses || response.close;
    const bool noBody = request.method == "HEAD";

    // Captures the answer by value, because a timer may run this after send() has returned.
    auto write = [this, response, closeAfter, noBody] {
        if (!m_socket)
            return;
        QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
        for (const auto& [name, value] : response.headers)
            out += name + ": " + value + "\r\n";
        // An answer to HEAD announces the body's length too, though no body follows.
        if (!hasHeader(response.headers, "Content-Length"))
            out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        if (closeAfter && !hasHeader(response.headers, "Connection"))
            out += "Connection: close\r\n";
        out += "\r\n";
        if (response.tricklePieces > 0 && !noBody) {
            m_socket->write(out);
            trickle(response, 0, closeAfter);
            return;
        }
        const bool cut = response.cutBodyAt >= 0 && response.cutBodyAt < response.body.size();
        if (!noBody)
            out += cut ? response.body.left(response.cutBodyAt) : response.body;
        m_socket->write(out);
        if (closeAfter || cut) {
            m_closing = true;
            // Unlike abort(), this lets the bytes already written go out before the connection
            // closes.
            m_socket->disconnectFromHost();
        }
    };

    // A trickle takes this path even without a delay, so that m_busy is set while its pieces go
    // out.
    if (response.delayMs > 0 || response.tricklePieces > 0) {
        m_busy = true;
        // With this as context object, the timer call is dropped if the connection is deleted
        // first.
        QTimer::singleShot(response.delayMs, this, [this, write, response] {
            write();
            // A trickle frees the connection once its last piece has gone out.
            if (response.tricklePieces > 0)
                return;
            m_busy = false;
            // Requests that arrived during the delay already sit in m_buffer and raise no new
            // signal, so parsing has to be resumed here.
            process();
        });
        return;
    }
    write();
}

void FakeServerConnection::trickle(const FakeResponse& response, int piece, bool closeAfter)
{
    if (!m_socket)
        return;
    // A value of 0 sends the head alone, without any of the body.
    if (response.stallAfterPieces >= 0 && piece >= response.stallAfterPieces)
        return; // silent from here on; the connection stays open and busy
    const qsizetype size = response.body.size();
    // Multiplying before dividing makes the pieces meet without gaps: 10 bytes in 3 pieces are cut
    // at 0, 3, 6 and 10. With more pieces than bytes some are empty: 2 bytes in 4 pieces have
    // sizes 0, 1, 0 and 1.
    const qsizetype from = size * piece / response.tricklePieces;
    const qsizetype to = size * (piece + 1) / response.tricklePieces;
    m_socket->write(response.body.mid(from, to - from));
    // Pushes the piece towards the network now, so that it does not wait for the event loop and
    // merge with the next one.
    m_socket->flush();
    if (piece + 1 < response.tricklePieces) {
        QTimer::singleShot(response.trickleGapMs, this,
                           [this, response, piece, closeAfter] { trickle(response, piece + 1, closeAfter); });
        return;
    }
    if (closeAfter) {
        m_closing = true;
        m_socket->disconnectFromHost();
        return;
    }
    // The last piece is written, so requests that waited behind this answer can go on.
    m_busy = false;
    process();
}

// After a malformed request it is unknown where the next one starts, so the connection is closed.
// Such a request never reaches answer() and is not recorded.
void FakeServerConnection::sendBadRequest()
{
    m_closing = true;
    if (!m_socket)
        return;
    m_socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    m_socket->disconnectFromHost();
}

} // namespace orvella::test
