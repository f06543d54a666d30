#pragma once

#include "core/platform/app_lifecycle.h"
#include "core/state/notifier.h"

#include <QCoroTask>
#include <QPointer>

namespace orvella {

class Reachability;

// Whether the internet can be reached and whether the application is in the foreground, for
// the offline cover. It starts connected and resumed, asks once at creation, then follows the
// reachability events (dropped while paused) and the lifecycle (a fresh check on every return
// to the foreground).
class InternetConnectionNotifier final : public state::Notifier
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InternetConnectionNotifier)
public:
    // Either service may be missing: without reachability the notifier stays connected, without
    // a lifecycle it stays resumed.
    InternetConnectionNotifier(Reachability* reachability, AppLifecycle* lifecycle, QObject* parent = nullptr);
    ~InternetConnectionNotifier() override;

    bool isConnected() const noexcept { return m_connected; }
    AppLifecycle::State appLifecycleState() const noexcept { return m_lifecycleState; }
    // The cover is shown: offline while in the foreground.
    bool showsOfflinePanel() const noexcept
    {
        return !m_connected && m_lifecycleState == AppLifecycle::State::Resumed;
    }

    // Asks now; stores the answer and notifies only when it differs from the value held when
    // the question was asked.
    QCoro::Task<void> checkConnection();
    void didChangeAppLifecycleState(AppLifecycle::State state);

private:
    void onStatus(bool online);

    QPointer<Reachability> m_reachability;
    QPointer<AppLifecycle> m_lifecycle;
    bool m_connected = true;
    AppLifecycle::State m_lifecycleState = AppLifecycle::State::Resumed;
};

} // namespace orvella
