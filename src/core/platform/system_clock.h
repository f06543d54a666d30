#pragma once

#include "core/platform/clock.h"

namespace orvella {

// The machine's clock; its timers are QTimers.
class SystemClock final : public Clock
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SystemClock)
public:
    explicit SystemClock(QObject* parent = nullptr);
    QDateTime now() const override;
    std::chrono::nanoseconds steadyTime() const override;
    ClockTimer* createTimer(QObject* parent) override;
};

} // namespace orvella
