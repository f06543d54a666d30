#include "core/platform/network_reachability.h"

#include <QDeadlineTimer>
#include <QNetworkInformation>
#include <QPointer>
#include <QTcpSocket>
#include <QCoroSignal>

#include <memory>

namespace orvella {

namespace {

std::optional<bool> systemOnline()
{
    const QNetworkInformation* info = QNetworkInformation::instance();
    if (!info)
        return std::nullopt;
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Online:
        return true;
    case QNetworkInformation::Reachability::Disconnected:
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site:
        return false;
    case QNetworkInformation::Reachability::Unknown:
        break;
    }
    return std::nullopt;
}

} // namespace

NetworkReachability::NetworkReachability(bool useSystemBackend, QObject* parent)
    : Reachability(parent)
{
    if (useSystemBackend
        && QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)
        && QNetworkInformation::instance()) {
        m_source = Source::System;
        connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
                [this] {
                    if (const auto online = systemOnline())
                        store(*online);
                    else
                        check();
                });
        if (const auto online = systemOnline())
            m_online = *online;
    }
    m_probeTimer.setInterval(std::chrono::seconds(15));
    connect(&m_probeTimer, &QTimer::timeout, this, [this] { check(); });
}

void NetworkReachability::setProbeTarget(const QUrl& server)
{
    m_target = server;
    if (m_source == Source::Probe && m_target.isValid() && !m_target.host().isEmpty())
        m_probeTimer.start();
    else
        m_probeTimer.stop();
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
    if (m_source == Source::System) {
        if (const auto online = systemOnline()) {
            store(*online);
            co_return *online;
        }
    }
    QPointer<NetworkReachability> self(this);
    const bool online = co_await probe();
    if (self)
        store(online);
    co_return online;
}

QCoro::Task<bool> NetworkReachability::probe()
{
    const QString host = m_target.host();
    if (host.isEmpty())
        co_return m_online; // nothing to ask: keep the last answer
    const int defaultPort = m_target.scheme() == QLatin1String("http") ? 80 : 443;
    const auto port = static_cast<quint16>(m_target.port(defaultPort));

    auto socket = std::make_unique<QTcpSocket>();
    QPointer<QTcpSocket> guard(socket.get());
    const QDeadlineTimer deadline(m_probeTimeout);
    socket->connectToHost(host, port);
    while (guard && socket->state() != QAbstractSocket::ConnectedState
           && socket->state() != QAbstractSocket::UnconnectedState) {
        const auto remaining = std::chrono::milliseconds(deadline.remainingTime());
        if (remaining.count() <= 0)
            break;
        const auto changed = co_await qCoro(socket.get(), &QAbstractSocket::stateChanged, remaining);
        if (!changed)
            break;
    }
    const bool connected = guard && socket->state() == QAbstractSocket::ConnectedState;
    if (guard)
        socket->abort();
    co_return connected;
}

} // namespace orvella
