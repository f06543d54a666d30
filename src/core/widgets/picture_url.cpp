#include "core/widgets/picture_url.h"

#include "core/net/request_timeouts.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace orvella {

QUrl serverPictureUrl(const QString& path, const QString& domain)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty())
        return {};
    if (trimmed.startsWith(QLatin1String("http")))
        return QUrl(trimmed);
    // The domain ends in "/"; a path that starts with one does not double it.
    QString root = domain;
    if (root.endsWith(QLatin1Char('/')) && trimmed.startsWith(QLatin1Char('/')))
        root.chop(1);
    return QUrl(root + trimmed);
}

void fetchPicture(QNetworkAccessManager* network, const QUrl& url, QObject* context,
                  std::function<void(const QImage&)> done)
{
    if (!network || !url.isValid() || url.isEmpty()) {
        QMetaObject::invokeMethod(context, [done] { done(QImage()); }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    // A server that never answers leaves the picture empty once a read would give up.
    request.setTransferTimeout(int(requestTimeouts().read.count()));
    QNetworkReply* reply = network->get(request);
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, done] {
        reply->deleteLater();
        QImage image;
        if (reply->error() == QNetworkReply::NoError)
            image.loadFromData(reply->readAll());
        done(image);
    });
    // A context that goes away takes nothing down with it but the pending reply.
    QObject::connect(context, &QObject::destroyed, reply, &QNetworkReply::abort);
}

} // namespace orvella
