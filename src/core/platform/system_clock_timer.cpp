/*
 * Wraps a single-shot QTimer and passes its timeout on as ClockTimer's signal. Each start() yields
 * at most one tick, so repeating work must start it again; starting a running timer begins the
 * interval anew.
 */
#include "core/platform/system_clock_timer.h"

namespace orvella {

SystemClockTimer::SystemClockTimer(QObject* parent)
    : ClockTimer(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ClockTimer::timeout);
}

void SystemClockTimer::start(std::chrono::milliseconds interval)
{
    m_timer.start(interval);
}

void SystemClockTimer::stop()
{
    m_timer.stop();
}

void SystemClockTimer::setPrecise(bool precise)
{
    m_timer.setTimerType(precise ? Qt::PreciseTimer : Qt::CoarseTimer);
}

bool SystemClockTimer::isActive() const
{
    return m_timer.isActive();
}

} // namespace orvella
