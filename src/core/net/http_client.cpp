#include "core/net/http_client.h"

#include "core/net/api_error.h"
#include "core/net/network_manager.h"

#include <QCoroNetworkReply>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace orvella {

namespace {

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

QCoro::Task<HttpResponse> finish(QNetworkReply* rawReply, std::chrono::milliseconds timeout)
{
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(rawReply,
                                                                    [](QNetworkReply* r) { r->deleteLater(); });
    if (!reply->isFinished()) {
        const bool finished = co_await qCoro(reply.get()).waitForFinished(timeout);
        if (!finished) {
            reply->abort();
            throw ApiError(QStringLiteral("The server did not answer in time."), 0);
        }
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw ApiError(reply->errorString(), 0);
    HttpHeaders headers;
    for (const auto& pair : reply->rawHeaderPairs())
        headers.emplaceBack(pair.first, pair.second);
    co_return HttpResponse::make(status.toInt(), std::move(headers), reply->readAll());
}

} // namespace

HttpClient::HttpClient(QNetworkAccessManager* manager)
    : m_manager(manager ? manager : threadNetworkManager())
{
}

QCoro::Task<HttpResponse> HttpClient::send(QByteArray method, QUrl url, HttpHeaders headers, QByteArray body,
                                           std::chrono::milliseconds timeout)
{
    const QNetworkRequest request = buildRequest(url, headers);
    QNetworkReply* reply = nullptr;
    if (method == "GET")
        reply = m_manager->get(request);
    else if (method == "POST")
        reply = m_manager->post(request, body);
    else if (method == "DELETE" && body.isEmpty())
        reply = m_manager->deleteResource(request);
    else
        reply = m_manager->sendCustomRequest(request, method, body);
    co_return co_await finish(reply, timeout);
}

QCoro::Task<HttpResponse> HttpClient::sendMultipart(QUrl url, HttpHeaders headers,
                                                    std::unique_ptr<QHttpMultiPart> body,
                                                    std::chrono::milliseconds timeout)
{
    headers.removeIf([](const auto& h) { return h.first.compare("Content-Type", Qt::CaseInsensitive) == 0; });
    headers.emplaceBack(QByteArrayLiteral("Content-Type"), "multipart/form-data; boundary=" + body->boundary());
    const QNetworkRequest request = buildRequest(url, headers);
    QNetworkReply* reply = m_manager->post(request, body.get());
    body.release()->setParent(reply);
    co_return co_await finish(reply, timeout);
}

} // namespace orvella
