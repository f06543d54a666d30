#include "core/shell/internet_connection_notifier.h"

#include "core/platform/reachability.h"

#include <QLoggingCategory>

namespace orvella {

namespace {
Q_LOGGING_CATEGORY(lcConnectivity, "orvella.connectivity")
}

InternetConnectionNotifier::InternetConnectionNotifier(Reachability* reachability, AppLifecycle* lifecycle,
                                                       QObject* parent)
    : state::Notifier(parent)
    , m_reachability(reachability)
    , m_lifecycle(lifecycle)
{
    if (m_lifecycle)
        connect(m_lifecycle, &AppLifecycle::stateChanged, this, &InternetConnectionNotifier::didChangeAppLifecycleState);
    if (m_reachability) {
        // The first check is started before the events are followed, as the app asks once at
        // start and then listens; its answer arrives on a later turn either way.
        checkConnection();
        connect(m_reachability, &Reachability::onlineChanged, this, &InternetConnectionNotifier::onStatus);
    }
}

InternetConnectionNotifier::~InternetConnectionNotifier() = default;

QCoro::Task<void> InternetConnectionNotifier::checkConnection()
{
    if (!m_reachability)
        co_return;
    QPointer<InternetConnectionNotifier> self(this);
    const bool before = m_connected;
    const bool online = co_await m_reachability->check();
    if (!self)
        co_return;
    m_connected = online;
    if (online != before)
        notifyListeners();
}

void InternetConnectionNotifier::didChangeAppLifecycleState(AppLifecycle::State state)
{
    m_lifecycleState = state;
    notifyListeners();
    if (state == AppLifecycle::State::Resumed)
        checkConnection(); // catches a change missed while paused
}

void InternetConnectionNotifier::onStatus(bool online)
{
    qCInfo(lcConnectivity).noquote() << "Internet connection status:"
                                     << (online ? QStringLiteral("connected") : QStringLiteral("disconnected"));
    if (m_lifecycleState == AppLifecycle::State::Paused)
        return;
    m_connected = online;
    notifyListeners(); // also for a repeated status
}

} // namespace orvella
