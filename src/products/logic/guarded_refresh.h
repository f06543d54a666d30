#pragma once

#include <QObject>

#include <chrono>
#include <functional>

namespace orvella::products {

// A Refresh that runs its action, then stays "refreshing" for its guard time, during which
// another refresh does nothing. The screen owns it (as a child); once it is gone its pending
// end never runs.
class GuardedRefresh : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GuardedRefresh)

public:
    bool isRefreshing() const { return m_refreshing; }

    // Does nothing while refreshing; returns whether this call refreshed.
    bool refreshData();

signals:
    // The refreshing mark was set or cleared (the Refresh button shows a small progress circle
    // while it is set).
    void refreshingChanged(bool refreshing);

protected:
    GuardedRefresh(std::chrono::milliseconds guard, std::function<void()> action, QObject* parent);

private:
    std::chrono::milliseconds m_guard;
    std::function<void()> m_action;
    bool m_refreshing = false;
};

} // namespace orvella::products
