#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>

#include <functional>

namespace orvella::test {

// How long a wait for something that will happen may take. A machine that is busy building
// and testing in parallel can take well over ten seconds for what takes milliseconds alone;
// a wait that holds ends as soon as its condition does, so the bound costs only on failure.
inline constexpr int kWaitBoundMs = 30000;

// Pumps the event loop until condition holds or timeoutMs passes. Returns the condition.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = kWaitBoundMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return true;
}

// Pumps the event loop for a while (for "nothing more happens" checks).
inline void pump(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}

} // namespace orvella::test
