/*
 * Fetches one address without cookies and returns the HTTP status with the body. Any HTTP answer
 * counts as a result, so a 404 comes back with its page and the caller must look at the status;
 * only a timeout or a missing HTTP answer throws.
 */
#include "printing/engine/network_image_downloader.h"

#include "printing/engine/thermer_error.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace orvella::printing {

NetworkImageDownloader::NetworkImageDownloader(QNetworkAccessManager& manager, std::chrono::milliseconds timeout)
    : m_manager(manager)
    , m_timeout(timeout)
{
}

QCoro::Task<ImageDownload> NetworkImageDownloader::get(QUrl url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // The reply is released through deleteLater on every way out, exceptions included, because Qt
    // may still be delivering its signals when the coroutine resumes.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(m_manager.get(request),
                                                                    [](QNetworkReply* r) { r->deleteLater(); });
    if (!reply->isFinished()) {
        const bool finished = co_await qCoro(reply.get()).waitForFinished(m_timeout);
        if (!finished) {
            // The transfer is stopped before throwing, so it does not run on with nobody waiting.
            reply->abort();
            throw ThermerError(QStringLiteral("The server did not answer in time."));
        }
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status means that no HTTP answer came, for instance when the host was not found.
    if (!status.isValid())
        throw ThermerError(reply->errorString());
    ImageDownload download { status.toInt(), reply->readAll() };
    co_return download;
}

} // namespace orvella::printing
