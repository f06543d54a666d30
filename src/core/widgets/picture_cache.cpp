/*
 * Shares one download among the callers that ask for the same address. m_pictures holds finished
 * results and m_waiting the callbacks of fetches still running; a request is answered from the
 * first, joins the second, or starts a fetch that moves the address from one to the other.
 */
#include "core/widgets/picture_cache.h"

#include "core/net/network_manager.h"
#include "core/widgets/picture_url.h"

#include <QAbstractItemView>

#include <algorithm>

namespace orvella {

PictureCache::PictureCache(QObject* parent)
    : QObject(parent)
{
}

void PictureCache::request(const QUrl& url, QObject* context, std::function<void(const QImage&)> done)
{
    if (const auto found = m_pictures.constFind(url); found != m_pictures.constEnd()) {
        done(*found);
        return;
    }
    // Read before m_waiting[url] below creates the entry, or no request would ever start a fetch.
    const bool fetching = m_waiting.contains(url);
    m_waiting[url].append({context, std::move(done)});
    if (fetching)
        return;
    fetchPicture(threadNetworkManager(), url, this, [this, url](const QImage& picture) {
        // A failure is kept too, as a null image, so has() turns true and forView() stops asking.
        m_pictures.insert(url, picture);
        // Taken out before the callbacks run, so one that calls request() again cannot change the
        // list being walked.
        const QList<Waiter> waiters = m_waiting.take(url);
        for (const Waiter& waiter : waiters) {
            if (waiter.context)
                waiter.done(picture);
        }
    });
}

QImage PictureCache::forView(const QUrl& url, QAbstractItemView* view)
{
    if (url.isEmpty())
        return {};
    if (has(url))
        return known(url);
    const QList<Waiter> waiting = m_waiting.value(url);
    const bool asked = std::any_of(waiting.begin(), waiting.end(),
                                   [view](const Waiter& waiter) { return waiter.context == view; });
    if (!asked) {
        request(url, view, [view = QPointer<QAbstractItemView>(view)](const QImage&) {
            if (view)
                view->viewport()->update();
        });
    }
    return {};
}

} // namespace orvella
