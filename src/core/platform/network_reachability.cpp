/*
 * Keeps one online flag, m_online, settled by the system's monitor where systemDecision() gives an
 * answer and otherwise by the TCP connection made in probe(). Monitor changes, the probe timer and
 * callers of check() feed store(), which signals only a real change. updateProbeTimer() has to run
 * after a change of the target, the monitor's state or the lifecycle, since it weighs all three.
 */
#include "core/platform/network_reachability.h"

#include "core/platform/signal_or_timeout.h"

#include <QDeadlineTimer>
#include <QNetworkInformation>
#include <QPointer>
#include <QTcpSocket>
#include <QCoroTask>

#include <memory>

namespace orvella {

NetworkReachability::NetworkReachability(bool useSystemBackend, QObject* parent)
    : Reachability(parent)
{
    // The order matters: instance() is null until a backend has been loaded.
    if (useSystemBackend && QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)
        && QNetworkInformation::instance()) {
        m_source = Source::System;
        m_systemState = [] {
            // Fetched anew on each call, since the instance can be gone while the application
            // shuts down; the state then counts as Unknown.
            const QNetworkInformation* info = QNetworkInformation::instance();
            return info ? info->reachability() : QNetworkInformation::Reachability::Unknown;
        };
        connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
                [this] { systemStateChanged(); });
        // Set directly, not through store(), as nobody can be connected to the signal yet. No
        // target is set either, so a Disconnected monitor gives false at once, while Unknown
        // leaves the initial true.
        if (const auto online = systemDecision())
            m_online = *online;
    }
    m_probeTimer.setInterval(std::chrono::seconds(15));
    connect(&m_probeTimer, &QTimer::timeout, this, [this] { check(); });
}

NetworkReachability::NetworkReachability(SystemState systemState, QObject* parent)
    : Reachability(parent)
    , m_source(Source::System)
    , m_systemState(std::move(systemState))
{
    if (const auto online = systemDecision())
        m_online = *online;
    m_probeTimer.setInterval(std::chrono::seconds(15));
    connect(&m_probeTimer, &QTimer::timeout, this, [this] { check(); });
}

std::optional<bool> NetworkReachability::systemDecision() const
{
    if (m_source != Source::System || !m_systemState)
        return std::nullopt;
    switch (m_systemState()) {
    case QNetworkInformation::Reachability::Online:
        return true;
    case QNetworkInformation::Reachability::Disconnected:
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site:
        // A network without the internet may still hold the server: it decides. The monitor
        // says "disconnected" also for a network without a default route (a shop's LAN with a
        // static address and the server on it), so that is asked too. With no server to ask,
        // a network that reaches no further counts as none.
        if (m_target.host().isEmpty())
            return false;
        break;
    case QNetworkInformation::Reachability::Unknown:
        break;
    }
    return std::nullopt;
}

void NetworkReachability::systemStateChanged()
{
    updateProbeTimer();
    // The task from check() is not awaited: a QCoro task starts at once and runs on without its
    // handle, and check() stores the result itself.
    if (const auto online = systemDecision())
        store(*online);
    else
        check();
}

void NetworkReachability::setProbeTarget(const QUrl& server)
{
    m_target = server;
    updateProbeTimer();
}

void NetworkReachability::updateProbeTimer()
{
    // The server is asked again and again only while nothing else tells of a change, and only
    // while the program is before the user.
    const bool paused = m_lifecycle && m_lifecycle->state() == AppLifecycle::State::Paused;
    // Starting a running timer counts the interval anew, so the next probe is then a whole
    // interval away.
    if (m_target.isValid() && !m_target.host().isEmpty() && !systemDecision() && !paused)
        m_probeTimer.start();
    else
        m_probeTimer.stop();
}

void NetworkReachability::followLifecycle(AppLifecycle* lifecycle)
{
    if (m_lifecycle)
        disconnect(m_lifecycle, nullptr, this, nullptr);
    m_lifecycle = lifecycle;
    if (lifecycle)
        connect(lifecycle, &AppLifecycle::stateChanged, this, [this] { updateProbeTimer(); });
    updateProbeTimer();
}

void NetworkReachability::setProbeInterval(std::chrono::milliseconds interval)
{
    m_probeTimer.setInterval(interval);
}

void NetworkReachability::store(bool online)
{
    if (online == m_online)
        return;
    m_online = online;
    Q_EMIT onlineChanged(online);
}

QCoro::Task<bool> NetworkReachability::check()
{
    if (const auto online = systemDecision()) {
        store(*online);
        co_return *online;
    }
    QPointer<NetworkReachability> self(this);
    // This object may be destroyed during the wait. The result lives in the coroutine's frame and
    // can still be returned, but store() needs self.
    const bool online = co_await probe();
    if (self)
        store(online);
    co_return online;
}

QCoro::Task<bool> NetworkReachability::probe()
{
    // Members are read only before the first wait, so that the probe can finish after the object
    // is gone.
    const QString host = m_target.host();
    if (host.isEmpty())
        co_return m_online; // nothing to ask: keep the last answer
    // An explicit port wins: 8080 stays 8080, while https without one gives 443.
    const int defaultPort = m_target.scheme() == QLatin1String("http") ? 80 : 443;
    const auto port = static_cast<quint16>(m_target.port(defaultPort));

    auto socket = std::make_unique<QTcpSocket>();
    QPointer<QTcpSocket> guard(socket.get());
    // One deadline covers all the state changes: of 5000 ms, a name lookup of 1200 ms leaves 3800
    // ms for connecting.
    const QDeadlineTimer deadline(m_probeTimeout);
    socket->connectToHost(host, port);
    // connectToHost() has already left UnconnectedState, so meeting it here means that the attempt
    // failed, and the loop ends before the time-out.
    while (guard && socket->state() != QAbstractSocket::ConnectedState
           && socket->state() != QAbstractSocket::UnconnectedState) {
        const auto remaining = std::chrono::milliseconds(deadline.remainingTime());
        if (remaining.count() <= 0)
            break;
        const bool changed
            = co_await SignalOrTimeout(socket.get(), &QAbstractSocket::stateChanged, remaining);
        if (!changed)
            break;
    }
    const bool connected = guard && socket->state() == QAbstractSocket::ConnectedState;
    if (guard)
        socket->abort();
    co_return connected;
}

} // namespace orvella
