/*
 * Answers a picture request at once, from the cache or with a null pixmap while a fetch runs.
 * Pending and failed addresses are remembered, so repeated paints start no second request.
 * pictureReady follows success and failure alike, and a caller then asks again.
 */
#include "pos/ui/product_pictures.h"

#include "core/net/api_config.h"
#include "core/net/network_manager.h"
#include "core/widgets/picture_url.h"

#include <QImage>

namespace orvella::pos {

namespace {
constexpr int kCacheKilobytes = 48 * 1024;
} // namespace

ProductPictures::ProductPictures(QObject* parent)
    : QObject(parent)
    , m_pictures(kCacheKilobytes)
{
}

QPixmap ProductPictures::picture(const QString& path, QSize bound)
{
    if (path.isEmpty())
        return {};
    const QUrl url = serverPictureUrl(path, APIConfig::domain());
    if (!url.isValid() || m_failed.contains(url))
        return {};
    if (const QPixmap* known = m_pictures.object(url))
        return *known;
    if (m_pending.contains(url))
        return {};
    m_pending.insert(url);
    fetchPicture(threadNetworkManager(), url, this, [this, url, bound](const QImage& image) {
        m_pending.remove(url);
        if (image.isNull()) {
            m_failed.insert(url);
        } else {
            // Kept at twice the area's size, for sharp cards on high-density screens.
            auto* scaled = new QPixmap(QPixmap::fromImage(
                image.scaled(bound * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
            // Cost in kilobytes at four bytes a pixel, the unit of the cache limit: 348 by 170
            // costs 231. Tiny pictures still count as 1.
            const int cost = qMax(1, int(qint64(scaled->width()) * scaled->height() * 4 / 1024));
            m_pictures.insert(url, scaled, cost);
        }
        emit pictureReady();
    });
    return {};
}

} // namespace orvella::pos
