#pragma once

#include "core/platform/clock.h"

#include <chrono>

namespace orvella {

// A timer that fires every interval on a clock and can be held. While held it does not count;
// on release it fires at once and counts a whole interval anew. Work that runs "while a screen
// is shown" holds its timer while the screen is not (ui::holdWhileHidden).
class RepeatingTimer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RepeatingTimer)
public:
    // clock must outlive the timer.
    RepeatingTimer(Clock& clock, std::chrono::milliseconds interval, QObject* parent = nullptr);
    ~RepeatingTimer() override;

    std::chrono::milliseconds interval() const { return m_interval; }
    // Starts the rhythm: the first tick one interval from now, or at the release when held.
    void start();
    // Ends the rhythm; a release then fires nothing.
    void stop();
    void setHeld(bool held);
    bool isHeld() const { return m_held; }
    bool isStarted() const { return m_started; }
    // Started and not held: counting towards the next tick.
    bool isActive() const { return m_started && !m_held; }

Q_SIGNALS:
    void timeout();

private:
    void arm();

    ClockTimer* m_timer;
    std::chrono::milliseconds m_interval;
    bool m_started = false;
    bool m_held = false;
};

} // namespace orvella
