/*
 * Supplies the wall time, a steady time for measuring and timers that the given parent owns.
 */
#include "core/platform/system_clock.h"

#include "core/platform/system_clock_timer.h"

namespace orvella {

SystemClock::SystemClock(QObject* parent)
    : Clock(parent)
{
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

std::chrono::nanoseconds SystemClock::steadyTime() const
{
    // Only differences between two readings mean anything; unlike now(), this does not jump when
    // the system time is set.
    return std::chrono::steady_clock::now().time_since_epoch();
}

ClockTimer* SystemClock::createTimer(QObject* parent)
{
    return new SystemClockTimer(parent);
}

} // namespace orvella
