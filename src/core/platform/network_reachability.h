#pragma once

#include "core/platform/reachability.h"

#include <QTimer>

#include <chrono>

namespace orvella {

// Reachability from the system's network information where a backend loads; otherwise a TCP
// connection to the probe target's host and port, on every check and every probe interval.
class NetworkReachability final : public Reachability
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NetworkReachability)
public:
    enum class Source { System, Probe };

    // useSystemBackend false: always probe (tests).
    explicit NetworkReachability(bool useSystemBackend = true, QObject* parent = nullptr);

    bool isOnline() const override { return m_online; }
    QCoro::Task<bool> check() override;
    void setProbeTarget(const QUrl& server) override;

    Source source() const { return m_source; }
    QUrl probeTarget() const { return m_target; }
    void setProbeTimeout(std::chrono::milliseconds timeout) { m_probeTimeout = timeout; }
    void setProbeInterval(std::chrono::milliseconds interval);

private:
    QCoro::Task<bool> probe();
    void store(bool online);

    Source m_source = Source::Probe;
    QUrl m_target;
    bool m_online = true;
    std::chrono::milliseconds m_probeTimeout{5000};
    QTimer m_probeTimer;
};

} // namespace orvella
