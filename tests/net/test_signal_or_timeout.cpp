#include "core/platform/signal_or_timeout.h"

#include "support/wait.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <chrono>
#include <coroutine>
#include <exception>

using namespace orvella;
using namespace std::chrono_literals;

namespace {

class Emitter final : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void fired();
};

// A bare coroutine whose frame the test owns, so that it can be destroyed while it waits.
struct Waiting {
    struct promise_type {
        Waiting get_return_object() { return { std::coroutine_handle<promise_type>::from_promise(*this) }; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    std::coroutine_handle<promise_type> handle;
};

struct Outcome {
    int resumed = 0;
    bool arrived = false;
};

Waiting waitFor(Emitter* emitter, std::chrono::milliseconds limit, Outcome* outcome)
{
    outcome->arrived = co_await SignalOrTimeout(emitter, &Emitter::fired, limit);
    ++outcome->resumed;
}

// Runs what the event loop holds now, timers already due included, without waiting for more.
void drainEvents()
{
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace

class TestSignalOrTimeout final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The signal comes in the same turn of the event loop as the time limit: the waiter wakes
    // once, told that the signal came, and nothing calls into the finished wait afterwards.
    void aSignalAndTheLimitAtTheSameMomentWakeOnce()
    {
        Emitter emitter;
        QTimer trigger;
        trigger.setSingleShot(true);
        connect(&trigger, &QTimer::timeout, &emitter, &Emitter::fired);
        trigger.start(1ms);
        Outcome outcome;
        Waiting waiting = waitFor(&emitter, 1ms, &outcome);
        // Both timers are due before the event loop runs again.
        QThread::msleep(20);
        QVERIFY(orvella::test::waitUntil([&] { return outcome.resumed > 0; }));
        drainEvents();
        Q_EMIT emitter.fired();
        drainEvents();
        QCOMPARE(outcome.resumed, 1);
        QVERIFY(outcome.arrived);
        waiting.handle.destroy();
    }

    void theLimitEndsTheWait()
    {
        Emitter emitter;
        Outcome outcome;
        Waiting waiting = waitFor(&emitter, 10ms, &outcome);
        QCOMPARE(outcome.resumed, 0);
        QVERIFY(orvella::test::waitUntil([&] { return outcome.resumed > 0; }));
        Q_EMIT emitter.fired();
        drainEvents();
        QCOMPARE(outcome.resumed, 1);
        QVERIFY(!outcome.arrived);
        waiting.handle.destroy();
    }

    // A signal emitted while the waiter waits wakes it from the event loop, not from inside the
    // emission, even when it is emitted twice in one turn; an object that goes ends the wait as
    // the limit does. A negative limit waits without a timer.
    void aSignalWakesFromTheEventLoop_data()
    {
        QTest::addColumn<bool>("destroy");
        QTest::addColumn<int>("limitMs");
        QTest::newRow("signal") << false << 60000;
        QTest::newRow("signal, no limit") << false << -1;
        QTest::newRow("object destroyed") << true << 60000;
        QTest::newRow("object destroyed, no limit") << true << -1;
    }
    void aSignalWakesFromTheEventLoop()
    {
        QFETCH(bool, destroy);
        QFETCH(int, limitMs);
        auto* emitter = new Emitter;
        Outcome outcome;
        Waiting waiting = waitFor(emitter, std::chrono::milliseconds(limitMs), &outcome);
        if (destroy) {
            delete emitter;
        } else {
            Q_EMIT emitter->fired();
            Q_EMIT emitter->fired();
        }
        QCOMPARE(outcome.resumed, 0);
        QVERIFY(orvella::test::waitUntil([&] { return outcome.resumed > 0; }));
        QCOMPARE(outcome.resumed, 1);
        QCOMPARE(outcome.arrived, !destroy);
        if (!destroy)
            delete emitter;
        waiting.handle.destroy();
    }

    // A coroutine destroyed while it waits is never resumed: not by the signal, not by the
    // limit, and not by a resumption already on its way.
    void aWaiterDestroyedWhileWaitingIsNeverResumed_data()
    {
        QTest::addColumn<bool>("resumptionPosted");
        QTest::newRow("waiting") << false;
        QTest::newRow("resumption posted") << true;
    }
    void aWaiterDestroyedWhileWaitingIsNeverResumed()
    {
        QFETCH(bool, resumptionPosted);
        Emitter emitter;
        Outcome outcome;
        Waiting waiting = waitFor(&emitter, 1ms, &outcome);
        if (resumptionPosted)
            Q_EMIT emitter.fired();
        waiting.handle.destroy();
        QThread::msleep(20);
        drainEvents();
        Q_EMIT emitter.fired();
        drainEvents();
        QCOMPARE(outcome.resumed, 0);
    }

    void aGoneObjectDoesNotWait()
    {
        QPointer<Emitter> gone;
        Outcome outcome;
        Waiting waiting = waitFor(gone.data(), 60s, &outcome);
        QCOMPARE(outcome.resumed, 1);
        QVERIFY(!outcome.arrived);
        waiting.handle.destroy();
    }
};

QTEST_GUILESS_MAIN(TestSignalOrTimeout)
#include "test_signal_or_timeout.moc"
