/*
 * Turns clock timers into waits a coroutine can await. sleepFor suspends until a deadline on the
 * clock's steady time has passed. finishesWithin lets a task and a timer report to one shared
 * TaskRace, and the first to end decides the answer. runInto carries the task's end, or its
 * exception, into that race.
 */
#include "printing/logic/bluetooth/clock_wait.h"

#include "core/platform/clock.h"
#include "core/platform/task_race.h"

#include <QCoroSignal>
#include <QPointer>

#include <exception>
#include <memory>

namespace orvella::printing {

namespace {

// Shares ownership of the race, so a task that lost to the timer can still report after
// finishesWithin has returned.
QCoro::Task<void> runInto(QCoro::Task<void> task, std::shared_ptr<TaskRace> race)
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
        // The clock may be destroyed during a wait, so it is checked again before each use.
        if (!guard)
            co_return;
        const std::chrono::nanoseconds left = until - guard->steadyTime();
        if (left.count() <= 0)
            co_return;
        std::unique_ptr<ClockTimer> timer(guard->createTimer(nullptr));
        timer->setPrecise(precise);
        auto fired = qCoro(timer.get(), &ClockTimer::timeout);
        // Rounded up: 0.4 ms left gives a 1 ms timer, where 0 ms would make the loop spin.
        timer->start(std::chrono::ceil<std::chrono::milliseconds>(left));
        co_await std::move(fired);
    }
}

QCoro::Task<bool> finishesWithin(QCoro::Task<void> task, Clock& clock, std::chrono::milliseconds limit)
{
    auto race = std::make_shared<TaskRace>();
    auto running = runInto(std::move(task), race);
    // A QCoro task runs at once up to its first suspension, so the race may already be over here.
    // Waiting for a signal that has passed would never end.
    if (!race->isOver()) {
        ClockTimer* timer = clock.createTimer(race.get());
        QObject::connect(timer, &ClockTimer::timeout, race.get(), [r = race.get()] { r->expire(); });
        auto over = qCoro(race.get(), &TaskRace::over);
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
