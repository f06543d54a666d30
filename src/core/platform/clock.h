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
    // A new stopped timer owned by parent, running on this clock's time.
    virtual ClockTimer* createTimer(QObject* parent) = 0;
};

} // namespace orvella
