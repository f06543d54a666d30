#pragma once

#include <QDateTime>
#include <QObject>

#include <chrono>

namespace orvella {

// A one-shot timer made by a Clock. Starting it again restarts it; destroying it cancels it.
class ClockTimer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start(std::chrono::milliseconds interval) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    // Fires as close to its interval as the system allows, never early (paced work); timers
    // are coarse otherwise, which may fire a few per cent early.
    virtual void setPrecise(bool precise) = 0;
Q_SIGNALS:
    void timeout();
};

// The time of day and the timers that go with it; tests use a clock they move by hand.
class Clock : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QDateTime now() const = 0;
    qint64 msSinceEpoch() const { return now().toMSecsSinceEpoch(); }
    // A time that only goes forward, finer than now()'s milliseconds where the clock has it:
    // what waits measure themselves by.
    virtual std::chrono::nanoseconds steadyTime() const { return std::chrono::milliseconds(msSinceEpoch()); }
    // A new stopped timer owned by parent, running on this clock's time.
    virtual ClockTimer* createTimer(QObject* parent) = 0;
};

} // namespace orvella
