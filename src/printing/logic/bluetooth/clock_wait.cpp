#include "printing/logic/bluetooth/clock_wait.h"

#include "core/platform/clock.h"

#include <QCoroSignal>
#include <QPointer>

#include <exception>
#include <memory>

namespace orvella::printing {

namespace {

// The meeting point of a task and its time limit: whichever comes first ends the wait.
class Race final : public QObject {
    Q_OBJECT
public:
    void finish(std::exception_ptr failure)
    {
        if (m_over)
            return;
        m_over = true;
        m_finished = true;
        m_error = std::move(failure);
        Q_EMIT over();
    }
    void expire()
    {
        if (m_over)
            return;
        m_over = true;
        Q_EMIT over();
    }
    bool isOver() const { return m_over; }
    bool finished() const { return m_finished; }
    std::exception_ptr error() const { return m_error; }

Q_SIGNALS:
    void over();

private:
    bool m_over = false;
    bool m_finished = false;
    std::exception_ptr m_error;
};

QCoro::Task<void> runInto(QCoro::Task<void> task, std::shared_ptr<Race> race)
{
    std::exception_ptr failure;
    try {
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    race->finish(failure);
}

} // namespace

QCoro::Task<void> sleepFor(Clock& clock, std::chrono::milliseconds duration, bool precise)
{
    QPointer<Clock> guard(&clock);
    // Measured on the clock's steady time: a timer that fires early (even by less than a
    // millisecond) is waited out for what is left.
    const std::chrono::nanoseconds until = clock.steadyTime() + duration;
    for (;;) {
        if (!guard)
            co_return;
        const std::chrono::nanoseconds left = until - guard->steadyTime();
        if (left.count() <= 0)
            co_return;
        std::unique_ptr<ClockTimer> timer(guard->createTimer(nullptr));
        timer->setPrecise(precise);
        auto fired = qCoro(timer.get(), &ClockTimer::timeout);
        timer->start(std::chrono::ceil<std::chrono::milliseconds>(left));
        co_await std::move(fired);
    }
}

QCoro::Task<bool> finishesWithin(QCoro::Task<void> task, Clock& clock, std::chrono::milliseconds limit)
{
    auto race = std::make_shared<Race>();
    auto running = runInto(std::move(task), race);
    if (!race->isOver()) {
        ClockTimer* timer = clock.createTimer(race.get());
        QObject::connect(timer, &ClockTimer::timeout, race.get(), [r = race.get()] { r->expire(); });
        auto over = qCoro(race.get(), &Race::over);
        timer->start(limit);
        co_await std::move(over);
        timer->stop();
    }
    if (!race->finished())
        co_return false;
    if (race->error())
        std::rethrow_exception(race->error());
    co_return true;
}

} // namespace orvella::printing

#include "clock_wait.moc"
