/*
 * Turns application state changes and window events into one resumed or paused state. Both sources
 * only queue an update, which runs from the event loop, reads the application state and the
 * windows afresh, and emits stateChanged only when the result differs from the last one. A
 * QGuiApplication must exist at construction, or nothing is watched and the state stays resumed.
 */
#include "core/platform/application_state_lifecycle.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace orvella {

ApplicationStateLifecycle::ApplicationStateLifecycle(QObject* parent)
    : AppLifecycle(parent)
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, &ApplicationStateLifecycle::scheduleUpdate);
        // Windows being shown, hidden, minimised or restored.
        app->installEventFilter(this);
    }
}

ApplicationStateLifecycle::~ApplicationStateLifecycle()
{
    // The application may be gone before this object, and then there is no filter left to remove.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

AppLifecycle::State ApplicationStateLifecycle::stateFor(Qt::ApplicationState state, bool windowOnScreen)
{
    if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended)
        return State::Paused;
    // Inactive only means that another program has the focus: the window is still in view.
    return windowOnScreen ? State::Resumed : State::Paused;
}

bool ApplicationStateLifecycle::anyWindowOnScreen()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.begin(), windows.end(), [](const QWindow* window) {
        const Qt::WindowType type = window->type();
        return (type == Qt::Window || type == Qt::Dialog) && window->isVisible()
            && !(window->windowStates() & Qt::WindowMinimized);
    });
}

bool ApplicationStateLifecycle::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
        // An application-wide filter sees the events of widgets and other objects too; only those
        // of a QWindow count here.
        if (watched->isWindowType())
            scheduleUpdate();
        break;
    default:
        break;
    }
    // False lets the event go on to its receiver, as this filter only observes.
    return false;
}

void ApplicationStateLifecycle::scheduleUpdate()
{
    // A window's state is settled once its event has been handled.
    if (m_updateQueued)
        return;
    // Two windows minimised in one go thus lead to one update, not two.
    m_updateQueued = true;
    QTimer::singleShot(0, this, &ApplicationStateLifecycle::update);
}

void ApplicationStateLifecycle::update()
{
    // Cleared before the signal, so that a change made by a listener can queue another update.
    m_updateQueued = false;
    const State next = stateFor(QGuiApplication::applicationState(), anyWindowOnScreen());
    if (next == m_state)
        return;
    m_state = next;
    Q_EMIT stateChanged(next);
}

} // namespace orvella
