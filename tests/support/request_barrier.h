#pragma once

#include "core/net/network_manager.h"
#include "support/fake_server.h"
#include "support/wait.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringList>

namespace orvella::test {

// Runs the events, deferred deletions and zero-time timers that are due now, and those they
// post in turn, until none is left (a screen's queued reactions to what the test did). A
// window that keeps repainting never leaves the queue empty: after a score of rounds, what the
// test caused has long run.
inline void drainEvents()
{
    auto* dispatcher = QAbstractEventDispatcher::instance();
    for (int round = 0; round < 20; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!dispatcher->processEvents(QEventLoop::AllEvents))
            break;
    }
}

// For "no request is sent" checks: proves that every request the program has sent so far has
// reached server. Drains the events the test caused, sends one marking request through the
// program's own network manager, behind every request queued there, and waits until the server
// has seen it (it is counted, never recorded). False when it did not arrive in time.
//
//   screen->refresh();                       // within the hold: sends nothing
//   QVERIFY(test::sentRequestsArrived(f.server));
//   QCOMPARE(f.server.requestCount(), 2);
inline bool sentRequestsArrived(const FakeServer& server, int timeoutMs = kWaitBoundMs)
{
    drainEvents();
    const int seen = server.barriersSeen();
    QNetworkReply* reply = threadNetworkManager()->get(QNetworkRequest(server.url(QLatin1String(FakeServer::kBarrierPath))));
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    const bool arrived = waitUntil([&] { return server.barriersSeen() > seen; }, timeoutMs);
    drainEvents();
    return arrived;
}

// Counts the answers the program's network manager has finished with (taken in, failed or
// cancelled), by path: "the late answer has come" without waiting a fixed time. Make it before
// the request goes out.
class FinishedReplies
{
public:
    FinishedReplies()
    {
        QObject::connect(threadNetworkManager(), &QNetworkAccessManager::finished, &m_context,
                         [this](QNetworkReply* reply) { m_paths.append(reply->url().path()); });
    }
    qsizetype count(const QString& path) const { return m_paths.count(path); }
    // Waits until an answer to path has been finished with.
    bool waitFor(const QString& path, int timeoutMs = kWaitBoundMs) const
    {
        return waitUntil([&] { return count(path) > 0; }, timeoutMs);
    }

private:
    QObject m_context;
    QStringList m_paths;
};

} // namespace orvella::test
