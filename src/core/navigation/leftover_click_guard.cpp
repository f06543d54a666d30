#include "core/navigation/leftover_click_guard.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

namespace orvella::navigation {

LeftoverClickGuard::LeftoverClickGuard(QObject* parent)
    : QObject(parent)
{
}

void LeftoverClickGuard::pageShown(QWidget* page)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || !page)
        return;
    auto* guard = app->findChild<LeftoverClickGuard*>(QString(), Qt::FindDirectChildrenOnly);
    if (!guard) {
        guard = new LeftoverClickGuard(app);
        app->installEventFilter(guard);
    }
    guard->m_page = page;
    guard->m_shown.start();
    guard->m_pressedSinceShown = false;
}

bool LeftoverClickGuard::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A new press starts a click of its own: its release is never the dropped one's.
        m_pressedSinceShown = true;
        m_dropRelease = nullptr;
        break;
    case QEvent::MouseButtonDblClick: {
        // Only a double click whose first press came before the page was shown is a
        // leftover; one made wholly on the new page is the user's own.
        if (!m_page || !m_shown.isValid() || !watched->isWidgetType() || m_pressedSinceShown)
            break;
        if (m_shown.elapsed() > QGuiApplication::styleHints()->mouseDoubleClickInterval())
            break;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget != m_page && !m_page->isAncestorOf(widget))
            break;
        m_dropRelease = watched;
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (m_dropRelease && watched == m_dropRelease) {
            m_dropRelease = nullptr;
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orvella::navigation
