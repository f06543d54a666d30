#pragma once

#include "core/platform/clock.h"

#include <QDateTime>
#include <QPointer>

namespace orvella::fakes {

class FakeClock;

// A timer of a FakeClock: it fires when the clock is advanced past its due time.
class FakeClockTimer final : public ClockTimer
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakeClockTimer)
public:
    FakeClockTimer(FakeClock& clock, QObject* parent);
    void start(std::chrono::milliseconds interval) override;
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    void setPrecise(bool precise) override { m_precise = precise; }
    bool isPrecise() const { return m_precise; }
    QDateTime due() const { return m_due; }

private:
    friend class FakeClock;
    void fire();

    QPointer<FakeClock> m_clock;
    QDateTime m_due;
    bool m_active = false;
    bool m_precise = false;
};

} // namespace orvella::fakes
