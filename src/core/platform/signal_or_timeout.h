#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <memory>
#include <utility>

namespace orvella {

// Waits in a coroutine for the first of an object's signal and a time limit:
//
//     const bool arrived = co_await SignalOrTimeout(reply, &QNetworkReply::finished, limit);
//
// True when the signal came first; false when the time ran out or the object was destroyed.
// A negative limit waits for the signal (or the object's end) alone, for callers that bound the
// whole wait themselves.
// The coroutine is resumed exactly once, always from the event loop (never from inside the
// signal's emission or the timer's), and never after this wait has gone: everything that can
// wake it (the connections, the timer and the posted resumption) belongs to one relay object
// that dies with the wait, so a signal and a timer that come at the same moment, or a coroutine
// frame destroyed while it waits, leave nothing behind that could still call into it. A signal
// emitted synchronously before the wait begins is not seen: check the state first.
template<typename T, typename Signal>
class SignalOrTimeout
{
public:
    SignalOrTimeout(T* object, Signal signal, std::chrono::milliseconds limit)
        : m_object(object)
        , m_signal(signal)
        , m_limit(limit)
    {
    }
    // Movable only before it waits (the compiler may move it into the coroutine's frame).
    SignalOrTimeout(SignalOrTimeout&& other) noexcept
        : m_object(std::move(other.m_object))
        , m_signal(other.m_signal)
        , m_limit(other.m_limit)
    {
        Q_ASSERT(!other.m_relay);
    }
    SignalOrTimeout(const SignalOrTimeout&) = delete;
    SignalOrTimeout& operator=(const SignalOrTimeout&) = delete;
    SignalOrTimeout& operator=(SignalOrTimeout&&) = delete;

    bool await_ready() const noexcept { return m_object.isNull(); }

    void await_suspend(std::coroutine_handle<> waiter)
    {
        m_waiter = waiter;
        m_relay = std::make_unique<QObject>();
        QObject* const relay = m_relay.get();
        QObject::connect(m_object.data(), m_signal, relay, [this] { wake(true); });
        QObject::connect(m_object.data(), &QObject::destroyed, relay, [this] { wake(false); });
        m_timer = new QTimer(relay);
        m_timer->setSingleShot(true);
        QObject::connect(m_timer, &QTimer::timeout, relay, [this] { wake(false); });
        if (m_limit.count() >= 0)
            m_timer->start(m_limit);
    }

    bool await_resume() const noexcept { return m_arrived; }

private:
    void wake(bool arrived)
    {
        if (m_woken)
            return;
        m_woken = true;
        m_arrived = arrived;
        m_timer->stop();
        QObject* const relay = m_relay.get();
        QObject::disconnect(m_timer, nullptr, relay, nullptr);
        if (m_object)
            QObject::disconnect(m_object.data(), nullptr, relay, nullptr);
        // Posted to the relay: if the wait goes before the event loop comes to it, the
        // resumption goes with it.
        QMetaObject::invokeMethod(relay, [waiter = m_waiter] { waiter.resume(); }, Qt::QueuedConnection);
    }

    QPointer<T> m_object;
    Signal m_signal;
    std::chrono::milliseconds m_limit;
    std::coroutine_handle<> m_waiter;
    QTimer* m_timer = nullptr;
    bool m_woken = false;
    bool m_arrived = false;
    // Declared last, so it goes first: its connections call into the members above.
    std::unique_ptr<QObject> m_relay;
};

} // namespace orvella
