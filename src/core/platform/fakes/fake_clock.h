#pragma once

#include "core/platform/clock.h"

#include <QList>
#include <QPointer>

namespace orvella::fakes {

class FakeClockTimer;

// A clock that stands still until the test moves it. advance() fires the timers that fall due
// on the way, in the order of their due times, with now() set to each due time.
class FakeClock final : public Clock
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakeClock)
public:
    // Starts at 2024-01-15 09:30:00 UTC unless told otherwise.
    explicit FakeClock(QObject* parent = nullptr);
    explicit FakeClock(const QDateTime& start, QObject* parent = nullptr);

    QDateTime now() const override { return m_now; }
    ClockTimer* createTimer(QObject* parent) override;

    void setNow(const QDateTime& now) { m_now = now; }
    void advance(std::chrono::milliseconds by);
    // Timers started and not yet fired or stopped.
    int activeTimerCount() const;
    // Those timers themselves, in the order they were made.
    QList<FakeClockTimer*> activeTimers() const;

private:
    friend class FakeClockTimer;
    QDateTime m_now;
    QList<QPointer<FakeClockTimer>> m_timers;
};

} // namespace orvella::fakes
