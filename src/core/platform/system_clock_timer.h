/*
 * Declares the ClockTimer that runs on a QTimer and so needs a thread with an event loop to fire.
 */
#pragma once

#include "core/platform/clock.h"

#include <QTimer>

namespace orvella {

class SystemClockTimer final : public ClockTimer
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SystemClockTimer)
public:
    explicit SystemClockTimer(QObject* parent = nullptr);
    void start(std::chrono::milliseconds interval) override;
    void stop() override;
    bool isActive() const override;
    void setPrecise(bool precise) override;

private:
    // Held by value, so it ends with this object.
    QTimer m_timer;
};

} // namespace orvella
