#pragma once

#include <QObject>
#include <QUrl>
#include <QCoroTask>

namespace orvella {

// Internet reachability: the current state, a fresh check, and a signal on every change.
class Reachability : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool isOnline() const = 0;
    // Checks now; completes with whether the internet is reachable.
    virtual QCoro::Task<bool> check() = 0;
    // The server whose host is probed where the system gives no reachability of its own.
    virtual void setProbeTarget(const QUrl& server) = 0;
Q_SIGNALS:
    void onlineChanged(bool online);
};

} // namespace orvella
