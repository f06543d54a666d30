#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class QAbstractItemView;

namespace orvella {

// The pictures a screen has fetched, by address: each is fetched once (without credentials,
// see fetchPicture) while the cache lives, and every caller that asks for it meanwhile gets it.
class PictureCache : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PictureCache)
public:
    explicit PictureCache(QObject* parent = nullptr);

    // done runs with the picture (a null image when it could not be had), at once when it is
    // known, else when it arrives, and never once context is gone.
    void request(const QUrl& url, QObject* context, std::function<void(const QImage&)> done);
    // The picture when it has arrived (a null image while it has not, or when it failed).
    QImage known(const QUrl& url) const { return m_pictures.value(url); }
    bool has(const QUrl& url) const { return m_pictures.contains(url); }
    // For a view's painting: the picture when it has arrived, else a null image, and the view
    // is repainted when it comes (asked once per view, however often it paints meanwhile).
    QImage forView(const QUrl& url, QAbstractItemView* view);

private:
    struct Waiter
    {
        QPointer<QObject> context;
        std::function<void(const QImage&)> done;
    };
    QHash<QUrl, QImage> m_pictures;
    QHash<QUrl, QList<Waiter>> m_waiting;
};

} // namespace orvella
