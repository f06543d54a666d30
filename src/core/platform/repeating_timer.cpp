#include "core/platform/repeating_timer.h"

namespace orvella {

RepeatingTimer::RepeatingTimer(Clock& clock, std::chrono::milliseconds interval, QObject* parent)
    : QObject(parent)
    , m_timer(clock.createTimer(this))
    , m_interval(interval)
{
    connect(m_timer, &ClockTimer::timeout, this, [this] {
        // The next interval counts from this tick; a tick's work may stop or hold the timer.
        arm();
        Q_EMIT timeout();
    });
}

RepeatingTimer::~RepeatingTimer() = default;

void RepeatingTimer::start()
{
    m_started = true;
    arm();
}

void RepeatingTimer::stop()
{
    m_started = false;
    m_timer->stop();
}

void RepeatingTimer::setHeld(bool held)
{
    if (held == m_held)
        return;
    m_held = held;
    arm();
    if (!held && m_started)
        Q_EMIT timeout();
}

void RepeatingTimer::arm()
{
    if (isActive())
        m_timer->start(m_interval);
    else
        m_timer->stop();
}

} // namespace orvella
