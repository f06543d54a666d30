#include "core/platform/application_state_lifecycle.h"

#include <QGuiApplication>

namespace orvella {

ApplicationStateLifecycle::ApplicationStateLifecycle(QObject* parent)
    : AppLifecycle(parent)
{
    // Starts resumed, as the application does; the first real change follows.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, &ApplicationStateLifecycle::apply);
}

AppLifecycle::State ApplicationStateLifecycle::fromApplicationState(Qt::ApplicationState state)
{
    return state == Qt::ApplicationActive ? State::Resumed : State::Paused;
}

void ApplicationStateLifecycle::apply(Qt::ApplicationState state)
{
    const State next = fromApplicationState(state);
    if (next == m_state)
        return;
    m_state = next;
    Q_EMIT stateChanged(next);
}

} // namespace orvella
