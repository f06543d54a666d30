/*
 * Turns an interval into a due time read from the clock, which later calls fire().
 */
#include "core/platform/fakes/fake_clock_timer.h"

#include "core/platform/fakes/fake_clock.h"

namespace orvella::fakes {

FakeClockTimer::FakeClockTimer(FakeClock& clock, QObject* parent)
    : ClockTimer(parent)
    , m_clock(&clock)
{
}

void FakeClockTimer::start(std::chrono::milliseconds interval)
{
    if (!m_clock)
        return;
    m_due = m_clock->now().addMSecs(interval.count());
    m_active = true;
}

void FakeClockTimer::fire()
{
    // Cleared before the signal, so a handler that calls start() again leaves the timer active.
    m_active = false;
    Q_EMIT timeout();
}

} // namespace orvella::fakes
