#pragma once

#include "core/platform/app_lifecycle.h"
#include "core/platform/reachability.h"

#include <QNetworkInformation>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>

namespace orvella {

// Reachability decided by the configured server. The system's network monitor (where a backend
// loads) settles only the clear case: online is online. Every other state (disconnected, which
// the monitor also reports for a network without a default route, only a local or site
// network, as where the server sits on the shop's own network with no route to the internet,
// or no state at all) is confirmed by a TCP connection to the probe target's host and port,
// bounded by the probe time-out, on every check and every probe interval. Without a server to
// ask, those states count as offline. Without a monitor every check probes.
class NetworkReachability final : public Reachability
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NetworkReachability)
public:
    enum class Source { System, Probe };
    // What the system's network monitor reports now.
    using SystemState = std::function<QNetworkInformation::Reachability()>;

    // useSystemBackend false: always probe (tests).
    explicit NetworkReachability(bool useSystemBackend = true, QObject* parent = nullptr);
    // With the monitor's state read from systemState; systemStateChanged() tells of a change.
    explicit NetworkReachability(SystemState systemState, QObject* parent = nullptr);

    // The monitor's state changed: decide again (probing where it does not settle it).
    void systemStateChanged();

    bool isOnline() const override { return m_online; }
    QCoro::Task<bool> check() override;
    void setProbeTarget(const QUrl& server) override;

    Source source() const { return m_source; }
    QUrl probeTarget() const { return m_target; }
    void setProbeTimeout(std::chrono::milliseconds timeout) { m_probeTimeout = timeout; }
    void setProbeInterval(std::chrono::milliseconds interval);
    // The server is asked again and again only while the application is resumed: a minimised
    // program sends no probes, and on resuming counts a whole interval anew (whoever shows the
    // state checks once on resuming).
    void followLifecycle(AppLifecycle* lifecycle);
    // Whether the server is being asked every probe interval.
    bool isProbing() const { return m_probeTimer.isActive(); }

private:
    QCoro::Task<bool> probe();
    void store(bool online);
    // The monitor's answer where it settles the question; none where the server must.
    std::optional<bool> systemDecision() const;
    void updateProbeTimer();

    Source m_source = Source::Probe;
    SystemState m_systemState;
    QUrl m_target;
    bool m_online = true;
    std::chrono::milliseconds m_probeTimeout{5000};
    QTimer m_probeTimer;
    QPointer<AppLifecycle> m_lifecycle;
};

} // namespace orvella
