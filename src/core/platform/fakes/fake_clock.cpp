/*
 * Moves a hand-set time forward and fires the timers it made on the way. The timers are held
 * through QPointer, so one deleted elsewhere turns null and is swept out. advance() searches the
 * list afresh after each firing, because a timeout handler may start, stop or delete timers.
 */
#include "core/platform/fakes/fake_clock.h"

#include "core/platform/fakes/fake_clock_timer.h"

namespace orvella::fakes {

FakeClock::FakeClock(QObject* parent)
    : FakeClock(QDateTime(QDate(2024, 1, 15), QTime(9, 30), Qt::UTC), parent)
{
}

FakeClock::FakeClock(const QDateTime& start, QObject* parent)
    : Clock(parent)
    , m_now(start)
{
}

ClockTimer* FakeClock::createTimer(QObject* parent)
{
    auto* timer = new FakeClockTimer(*this, parent);
    m_timers.append(timer);
    return timer;
}

void FakeClock::advance(std::chrono::milliseconds by)
{
    const QDateTime target = m_now.addMSecs(by.count());
    for (;;) {
        m_timers.removeIf([](const QPointer<FakeClockTimer>& t) { return t.isNull(); });
        FakeClockTimer* next = nullptr;
        for (const auto& timer : std::as_const(m_timers)) {
            // The strict comparison lets the timer made first win when two are due at the same
            // moment.
            if (timer && timer->m_active && timer->m_due <= target
                && (!next || timer->m_due < next->m_due))
                next = timer;
        }
        if (!next)
            break;
        // A timer already overdue, say after setNow() jumped ahead, fires without turning the time
        // back.
        if (next->m_due > m_now)
            m_now = next->m_due;
        next->fire();
    }
    m_now = target;
}

QList<FakeClockTimer*> FakeClock::activeTimers() const
{
    QList<FakeClockTimer*> active;
    for (const auto& timer : m_timers)
        if (timer && timer->isActive())
            active.append(timer.data());
    return active;
}

int FakeClock::activeTimerCount() const
{
    int count = 0;
    for (const auto& timer : m_timers)
        count += (timer && timer->isActive()) ? 1 : 0;
    return count;
}

} // namespace orvella::fakes
