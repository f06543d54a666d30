/*
 * Passes a window's size to a ScreenScale through an event filter, and does nothing once the scale
 * is gone.
 */
#include "core/ui/screen_scale_follower.h"

#include "core/ui/screen_scale.h"

#include <QEvent>
#include <QResizeEvent>
#include <QWidget>

namespace orvella::ui {

ScreenScaleFollower::ScreenScaleFollower(ScreenScale& scale, QWidget* window)
    : QObject(window)
    , m_scale(&scale)
    , m_window(window)
{
    window->installEventFilter(this);
    // A window already visible may send no further Show event, so its size is taken now.
    if (window->isVisible())
        m_scale->setWindowSize(window->size());
}

bool ScreenScaleFollower::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_scale || watched != m_window)
        return QObject::eventFilter(watched, event);
    // Resizes before the window is visible are skipped; the Show branch reads the size they led
    // to.
    if (event->type() == QEvent::Resize && m_window->isVisible())
        m_scale->setWindowSize(static_cast<QResizeEvent*>(event)->size());
    else if (event->type() == QEvent::Show)
        m_scale->setWindowSize(m_window->size());
    return QObject::eventFilter(watched, event);
}

} // namespace orvella::ui
