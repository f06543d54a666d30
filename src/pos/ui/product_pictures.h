#pragma once

#include <QCache>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QUrl>

namespace orvella::pos {

// The product pictures of the catalogue: fetched (without credentials) when a card first asks
// for one, kept scaled to the card's picture area in a cache of bounded size, so that a long
// catalogue costs only the pictures that have been on screen recently.
class ProductPictures final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductPictures)
public:
    explicit ProductPictures(QObject* parent = nullptr);

    // The picture of a product path (server-relative or "http…"), scaled to fit bound; a null
    // pixmap while it loads, when it failed or for an empty path. Starts the fetch when needed.
    QPixmap picture(const QString& path, QSize bound);

Q_SIGNALS:
    // A picture arrived (or failed): the cards showing it should be painted again.
    void pictureReady();

private:
    QCache<QUrl, QPixmap> m_pictures; // cost: kilobytes
    QSet<QUrl> m_pending;
    QSet<QUrl> m_failed;
};

} // namespace orvella::pos
