/*
 * Tracks whether a widget can be seen and pauses work while it cannot. An event filter on the
 * widget and on its window, together with the lifecycle signal, leads to update, which works the
 * state out afresh and emits only on a change. followWindow keeps the filter on the right window
 * when the widget moves. The two helpers at the end apply the current state once and then follow
 * shownChanged.
 */
#include "core/ui/shown_watch.h"

#include "core/platform/app_lifecycle.h"
#include "core/platform/repeating_timer.h"

#include <QAbstractAnimation>
#include <QEvent>
#include <QWidget>

namespace orvella::ui {

ShownWatch::ShownWatch(QWidget* widget, AppLifecycle* lifecycle)
    : QObject(widget)
    , m_widget(widget)
    , m_lifecycle(lifecycle)
{
    widget->installEventFilter(this);
    if (lifecycle)
        connect(lifecycle, &AppLifecycle::stateChanged, this, &ShownWatch::update);
    followWindow();
    // Set without a signal, since nobody can be connected yet; creators read isShown first.
    m_shown = isOnScreen(widget) && (!lifecycle || lifecycle->state() == AppLifecycle::State::Resumed);
}

ShownWatch::~ShownWatch() = default;

bool ShownWatch::isOnScreen(const QWidget* widget)
{
    // isVisible is already false when an ancestor is hidden, but stays true in a minimised window,
    // hence the second test.
    return widget && widget->isVisible() && !widget->window()->isMinimized();
}

bool ShownWatch::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        if (watched == m_widget)
            followWindow();
        update();
        break;
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
        // A minimised window hides its widgets only as far as events go (they stay visible);
        // a restored one may show them before its state says so: its own change tells.
        if (watched == m_widget)
            followWindow();
        update();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void ShownWatch::followWindow()
{
    QWidget* window = m_widget ? m_widget->window() : nullptr;
    if (window == m_window)
        return;
    // When the widget is itself the window, its filter comes from the constructor and must stay,
    // or the watch would miss the widget's own events.
    if (m_window && m_window != m_widget)
        m_window->removeEventFilter(this);
    m_window = window;
    if (window && window != m_widget)
        window->installEventFilter(this);
}

void ShownWatch::update()
{
    const bool shown = isOnScreen(m_widget)
        && (!m_lifecycle || m_lifecycle->state() == AppLifecycle::State::Resumed);
    if (shown == m_shown)
        return;
    m_shown = shown;
    Q_EMIT shownChanged(shown);
}

ShownWatch* holdWhileHidden(RepeatingTimer& timer, QWidget* widget, AppLifecycle* lifecycle)
{
    auto* watch = new ShownWatch(widget, lifecycle);
    // The signal reports later changes only, so the starting state is applied by hand.
    timer.setHeld(!watch->isShown());
    QObject::connect(watch, &ShownWatch::shownChanged, &timer, [&timer](bool shown) { timer.setHeld(!shown); });
    return watch;
}

ShownWatch* animateWhileShown(QAbstractAnimation* animation, QWidget* widget, AppLifecycle* lifecycle)
{
    auto* watch = new ShownWatch(widget, lifecycle);
    auto follow = [animation](bool shown) {
        if (!shown) {
            if (animation->state() == QAbstractAnimation::Running)
                animation->pause();
        } else if (animation->state() == QAbstractAnimation::Paused) {
            // Resuming keeps the position reached; start, used for a stopped animation, begins a
            // new run.
            animation->resume();
        } else if (animation->state() == QAbstractAnimation::Stopped) {
            animation->start();
        }
    };
    follow(watch->isShown());
    QObject::connect(watch, &ShownWatch::shownChanged, animation, follow);
    return watch;
}

} // namespace orvella::ui
