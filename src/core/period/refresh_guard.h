#pragma once

#include <QObject>
#include <QPointer>

#include <chrono>

namespace orvella {

class Clock;
class ClockTimer;

// The busy flag of a screen's refresh: once started it refuses further starts for a fixed
// pause, whether or not the refreshed requests have finished. Runs on the given clock (the
// system's timers without one).
class RefreshGuard final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RefreshGuard)
public:
    RefreshGuard(std::chrono::milliseconds pause, Clock* clock, QObject* parent = nullptr);
    ~RefreshGuard() override;

    // False while a refresh is under way; else sets the flag, starts the pause and answers true.
    bool tryStart();
    // Clears the flag at once (a refresh that failed on the way).
    void clear();
    bool isRefreshing() const { return m_refreshing; }

Q_SIGNALS:
    void refreshingChanged(bool refreshing);

private:
    std::chrono::milliseconds m_pause;
    ClockTimer* m_timer = nullptr;
    bool m_refreshing = false;
};

} // namespace orvella
