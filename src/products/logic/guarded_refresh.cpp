/*
 * Runs an action, then turns down repeats until a single-shot timer ends.
 */
#include "products/logic/guarded_refresh.h"

#include <QTimer>

namespace orvella::products {

GuardedRefresh::GuardedRefresh(std::chrono::milliseconds guard, std::function<void()> action, QObject* parent)
    : QObject(parent)
    , m_guard(guard)
    , m_action(std::move(action))
{
}

bool GuardedRefresh::refreshData()
{
    if (m_refreshing)
        return false;
    // Set before the signal and the action, so a refresh asked for from inside either is refused.
    m_refreshing = true;
    emit refreshingChanged(true);
    m_action();
    QTimer::singleShot(m_guard, this, [this] {
        m_refreshing = false;
        emit refreshingChanged(false);
    });
    return true;
}

} // namespace orvella::products
