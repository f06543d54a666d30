#include "core/navigation/leftover_click_guard.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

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
    guard->m_pages.append(page);
    constexpr qsizetype kKept = 8; // pages shown one after another without a press between
    if (guard->m_pages.size() > kKept)
        guard->m_pages.removeFirst();
}

namespace {

// The widget of window under a point of the window.
QWidget* widgetUnder(QObject* window, QPointF at)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() != window)
            continue;
        QWidget* child = top->childAt(at.toPoint());
        return child ? child : top;
    }
    return nullptr;
}

} // namespace

bool LeftoverClickGuard::eventFilter(QObject* watched, QEvent* event)
{
    // Judged as the window gets them, before it hands them on: by then a press has already
    // moved the focus.
    if (!watched->isWindowType())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const quint64 time = mouse->timestamp();
        if (time == 0)
            break; // made up by code: no time to judge by
        if (event->type() == QEvent::MouseButtonDblClick) {
            // It follows its own press, which was judged already.
            if (m_dropping && time == m_lastPressTime) {
                event->accept();
                return true;
            }
            break;
        }
        const bool soon = m_hasLastPress && time >= m_lastPressTime
            && time - m_lastPressTime <= quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        QWidget* widget = soon && !m_pages.isEmpty() ? widgetUnder(watched, mouse->position()) : nullptr;
        bool onNewPage = false;
        for (const QPointer<QWidget>& page : std::as_const(m_pages))
            onNewPage = onNewPage || (widget && page && (widget == page || page->isAncestorOf(widget)));
        m_hasLastPress = true;
        m_lastPressTime = time;
        m_pages.clear();
        m_dropping = onNewPage;
        if (m_dropping) {
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::MouseMove:
        if (m_dropping && static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton) {
            event->accept();
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_dropping) {
            if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
                m_dropping = false;
            event->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orvella::navigation
