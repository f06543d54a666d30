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

ClockTimer* SystemClock::createTimer(QObject* parent)
{
    return new SystemClockTimer(parent);
}

} // namespace orvella
