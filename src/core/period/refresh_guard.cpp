/*
 * Holds a busy flag that is released by a timer or by an early clear().
 */
#include "core/period/refresh_guard.h"

#include "core/platform/clock.h"
#include "core/platform/system_clock_timer.h"

namespace orvella {

RefreshGuard::RefreshGuard(std::chrono::milliseconds pause, Clock* clock, QObject* parent)
    : QObject(parent)
    , m_pause(pause)
    , m_timer(clock ? clock->createTimer(this) : new SystemClockTimer(this))
{
    connect(m_timer, &ClockTimer::timeout, this, &RefreshGuard::clear);
}

RefreshGuard::~RefreshGuard() = default;

bool RefreshGuard::tryStart()
{
    if (m_refreshing)
        return false;
    // The flag is set before the signal, so a slot that calls tryStart() again is refused.
    m_refreshing = true;
    m_timer->start(m_pause);
    emit refreshingChanged(true);
    return true;
}

void RefreshGuard::clear()
{
    // Stopping the timer keeps an old pause from cutting short the next one.
    m_timer->stop();
    if (!m_refreshing)
        return;
    m_refreshing = false;
    emit refreshingChanged(false);
}

} // namespace orvella
