/*
 * Downloads one picture as a coroutine: it starts the request, waits for the reply up to the time
 * limit, and returns status and body. An HTTP error such as 404 is returned like any other answer;
 * ThermerError is thrown only when there is no answer to return.
 */
#include "printing/logic/engine/network_image_downloader.h"

#include "printing/logic/engine/thermer_error.h"

#include "core/platform/signal_or_timeout.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QScopeGuard>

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
    // Manual for both loading and saving keeps the manager's cookies out of the request and the
    // answer's cookies out of its jar.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // Held weakly: the manager deletes the replies still running when it goes.
    const QPointer<QNetworkReply> reply(m_manager.get(request));
    const auto release = qScopeGuard([reply] {
        if (reply)
            reply->deleteLater();
    });
    // A reply that has already finished will not emit finished again, so waiting for it would run
    // into the time limit.
    if (!reply->isFinished()) {
        const bool finished = co_await SignalOrTimeout(reply.data(), &QNetworkReply::finished, m_timeout);
        // Tested before finished, because the reply may have been deleted during the wait and must
        // not be touched then.
        if (!reply)
            throw ThermerError(QStringLiteral("The connection to the server closed before it answered."));
        if (!finished) {
            reply->abort();
            throw ThermerError(QStringLiteral("The server did not answer in time."));
        }
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw ThermerError(reply->errorString());
    ImageDownload download { status.toInt(), reply->readAll() };
    co_return download;
}

} // namespace orvella::printing
