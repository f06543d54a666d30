#include "core/net/http_client.h"

#include "core/json/json_view.h"
#include "core/net/api_error.h"
#include "core/net/network_manager.h"
#include "core/net/request_timeouts.h"
#include "core/platform/signal_or_timeout.h"

#include <QCoroTask>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QScopeGuard>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>

namespace orvella {

namespace {

// The body of a write, handed to the network layer exactly once. It reads like a buffer but
// refuses every rewind: the network layer rewinds the body only to send the request again
// (after the connection closed or reset before an answer), so the refusal turns that resend
// into an error of this reply. Not a QBuffer on purpose: the network layer copies a QBuffer's
// bytes and would rewind the copy itself.
class SingleSendBody final : public QIODevice
{
public:
    explicit SingleSendBody(QByteArray data)
        : m_data(std::move(data))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_data.size(); }
    bool reset() override { return false; }
    bool seek(qint64 position) override { return position == pos() && QIODevice::seek(position); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 at = pos();
        const qint64 count = std::min<qint64>(maxSize, m_data.size() - at);
        if (count <= 0)
            return 0;
        std::memcpy(data, m_data.constData() + at, static_cast<size_t>(count));
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
};

QNetworkRequest buildRequest(const QUrl& url, const HttpHeaders& headers)
{
    QNetworkRequest request(url);
    // No cookies in either direction, whatever the manager's jar does.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    return request;
}

// Failures of the connection itself, as opposed to the errors Qt derives from an HTTP status.
bool isTransportError(QNetworkReply::NetworkError error)
{
    return (error > QNetworkReply::NoError && error < QNetworkReply::ProxyConnectionRefusedError)
        || error == QNetworkReply::ContentReSendError || error == QNetworkReply::ProtocolFailure;
}

// Errors after which a write cannot have left this side.
bool neverSent(QNetworkReply::NetworkError error)
{
    return error == QNetworkReply::ConnectionRefusedError || error == QNetworkReply::HostNotFoundError
        || error == QNetworkReply::SslHandshakeFailedError;
}

QString transportMessage(QNetworkReply& reply, bool write, bool requestWentOut)
{
    QString message = reply.error() == QNetworkReply::ContentReSendError
        ? QStringLiteral("The connection to the server closed before it answered.")
        : reply.errorString();
    if (write && (requestWentOut || !neverSent(reply.error())))
        message = HttpClient::asSentence(message) + u' ' + HttpClient::mayHaveReachedServer();
    return message;
}

// The reply was deleted before it finished (its manager went, with the thread or the program).
QString goneMessage(bool write)
{
    const QString message = QStringLiteral("The connection to the server closed before it answered.");
    return write ? message + u' ' + HttpClient::mayHaveReachedServer() : message;
}

QCoro::Task<HttpResponse> finish(QNetworkReply* rawReply, bool write, std::chrono::milliseconds limit)
{
    using Clock = std::chrono::steady_clock;
    // The manager owns its replies and deletes those still running when it goes: the reply is
    // held weakly and every wake checks that it is still there.
    const QPointer<QNetworkReply> reply(rawReply);
    const auto release = qScopeGuard([reply] {
        if (reply)
            reply->deleteLater();
    });
    // Signals of the reply arrive in order, so this is set before "finished" when it happens.
    auto wentOut = std::make_shared<bool>(false);
    QObject::connect(rawReply, &QNetworkReply::requestSent, rawReply, [wentOut] { *wentOut = true; });
    // The bound is on silence, not on the whole exchange: it runs from the start to the first
    // sign of the server and again from each one to the next (the head, every piece of the
    // body, every piece of the request body taken). An answer that keeps coming is never cut
    // off; one that stops for the bound fails as no answer does.
    auto lastHeard = std::make_shared<Clock::time_point>(Clock::now());
    const auto heard = [lastHeard] { *lastHeard = Clock::now(); };
    QNetworkReply* const source = rawReply;
    QObject::connect(source, &QNetworkReply::metaDataChanged, source, heard);
    QObject::connect(source, &QNetworkReply::downloadProgress, source, heard);
    QObject::connect(source, &QNetworkReply::uploadProgress, source, heard);
    // The body is taken as it arrives into one array sized for it, rather than gathered by the
    // reply and copied out at the end: a big list is held once, not twice.
    auto body = std::make_shared<QByteArray>();
    // The network layer holds at most this much of it at a time (it waits for it to be taken).
    source->setReadBufferSize(qint64(1) << 20);
    QObject::connect(source, &QIODevice::readyRead, source, [source, body, heard] {
        heard();
        if (body->isEmpty()) {
            const qint64 announced = source->header(QNetworkRequest::ContentLengthHeader).toLongLong();
            if (announced > 0 && announced < (qint64(1) << 31))
                body->reserve(qsizetype(announced) + kJsonPadding + 1);
        }
        body->append(source->readAll());
    });
    while (reply && !reply->isFinished()) {
        const Clock::duration silent = Clock::now() - *lastHeard;
        if (silent >= limit) {
            reply->abort();
            if (write)
                throw ApiError(HttpClient::writeTimedOut(), 0, ApiError::Kind::WriteTimedOut);
            throw ApiError(HttpClient::noAnswerInTime(), 0, ApiError::Kind::ReadTimedOut);
        }
        // Wakes when the bound would be reached without a further sign, or at the end.
        const auto rest = std::chrono::ceil<std::chrono::milliseconds>(limit - silent);
        co_await SignalOrTimeout(reply.data(), &QNetworkReply::finished,
                                 std::max(rest, std::chrono::milliseconds(1)));
    }
    if (!reply)
        throw ApiError(goneMessage(write), 0);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A status line alone is no answer: a body that breaks off before its end fails the call
    // as a failed connection does.
    if (!status.isValid() || isTransportError(reply->error()))
        throw ApiError(transportMessage(*reply, write, *wentOut), 0);
    HttpHeaders headers;
    for (const auto& pair : reply->rawHeaderPairs())
        headers.emplaceBack(pair.first, pair.second);
    body->append(reply->readAll());
    // Room after its end for the fast parser, which then reads it where it lies.
    padForJson(*body);
    co_return HttpResponse::make(status.toInt(), std::move(headers), std::move(*body));
}

} // namespace

const QString& HttpClient::mayHaveReachedServer()
{
    static const QString text = QStringLiteral(
        "The request may have reached the server: check whether it was saved before you send it again.");
    return text;
}

const QString& HttpClient::writeTimedOut()
{
    static const QString text = QStringLiteral(
        "The server did not answer in time and may have received the request: check whether it was saved "
        "before you send it again.");
    return text;
}

const QString& HttpClient::noAnswerInTime()
{
    static const QString text = QStringLiteral("The server did not answer in time.");
    return text;
}

QString HttpClient::asSentence(QString text)
{
    text = text.trimmed();
    if (!text.isEmpty() && !QStringLiteral(".!?:").contains(text.back()))
        text += u'.';
    return text;
}

QString HttpClient::unconfirmedWriteText(QString failure, const QString& sentence)
{
    failure.replace(writeTimedOut(), noAnswerInTime());
    failure.remove(mayHaveReachedServer());
    failure = asSentence(failure);
    return failure.isEmpty() ? sentence : failure + u' ' + sentence;
}

bool HttpClient::isRead(QByteArrayView method)
{
    return method == "GET" || method == "HEAD" || method == "OPTIONS";
}

bool HttpClient::isJudgedAsWrite(QByteArrayView method, Effect effect)
{
    return !isRead(method) && effect != Effect::SavesNothing;
}

std::chrono::milliseconds HttpClient::boundFor(QByteArrayView method,
                                               std::optional<std::chrono::milliseconds> timeout, Effect effect)
{
    if (timeout)
        return *timeout;
    const RequestTimeouts bounds = requestTimeouts();
    return isJudgedAsWrite(method, effect) ? bounds.write : bounds.read;
}

HttpClient::HttpClient(QNetworkAccessManager* manager)
    : m_manager(manager ? manager : threadNetworkManager())
{
}

QCoro::Task<HttpResponse> HttpClient::send(QByteArray method, QUrl url, HttpHeaders headers, QByteArray body,
                                           std::optional<std::chrono::milliseconds> limit, Effect effect)
{
    const std::chrono::milliseconds timeout = boundFor(method, limit, effect);
    QNetworkRequest request = buildRequest(url, headers);
    if (isRead(method)) {
        QNetworkReply* reply = method == "GET" ? m_manager->get(request)
                                               : m_manager->sendCustomRequest(request, method, body);
        co_return co_await finish(reply, false, timeout);
    }
    // A write: one connection of its own kind, no pipelining, no redirect followed with the
    // body again, and a body that cannot be rewound for a resend.
    request.setAttribute(QNetworkRequest::HttpPipeliningAllowedAttribute, false);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Streamed from the body as it is, never copied into a buffer the network layer could rewind.
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    auto* device = new SingleSendBody(std::move(body));
    QNetworkReply* reply = m_manager->sendCustomRequest(request, method, device);
    device->setParent(reply);
    co_return co_await finish(reply, isJudgedAsWrite(method, effect), timeout);
}

QCoro::Task<HttpResponse> HttpClient::sendMultipart(QUrl url, HttpHeaders headers, MultipartBody body,
                                                    std::optional<std::chrono::milliseconds> timeout, Effect effect)
{
    headers.removeIf([](const auto& h) { return h.first.compare("Content-Type", Qt::CaseInsensitive) == 0; });
    headers.emplaceBack(QByteArrayLiteral("Content-Type"), body.contentType());
    co_return co_await send("POST", std::move(url), std::move(headers), std::move(body.bytes), timeout, effect);
}

} // namespace orvella
