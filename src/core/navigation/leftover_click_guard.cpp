#include "core/navigation/leftover_click_guard.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

namespace orvella::navigation {

namespace {

// Pages and dialogs shown one after another without a press between.
constexpr qsizetype kKept = 8;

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

// A window of its own that a click can close: a dialog, a popup, a sheet.
bool isDialogWindow(const QWidget* window)
{
    const Qt::WindowType type = window->windowType();
    return type == Qt::Dialog || type == Qt::Popup || type == Qt::Sheet || type == Qt::Tool;
}

// A widget laid over the whole of its window (a dialog drawn inside the window, with its
// barrier over the page).
bool isLayer(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    return parent && parent->isWindow() && !widget->isWindow() && widget->geometry() == parent->rect();
}

// The layer that holds widget, if any.
QWidget* layerOf(QWidget* widget)
{
    for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        if (isLayer(w))
            return w;
    }
    return nullptr;
}

} // namespace

LeftoverClickGuard::LeftoverClickGuard(QObject* parent)
    : QObject(parent)
{
}

LeftoverClickGuard* LeftoverClickGuard::instance()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    auto* guard = app->findChild<LeftoverClickGuard*>(QString(), Qt::FindDirectChildrenOnly);
    if (!guard) {
        guard = new LeftoverClickGuard(app);
        app->installEventFilter(guard);
    }
    return guard;
}

void LeftoverClickGuard::pageShown(QWidget* page)
{
    if (!page)
        return;
    LeftoverClickGuard* guard = instance();
    if (!guard)
        return;
    guard->m_pages.append(page);
    if (guard->m_pages.size() > kKept)
        guard->m_pages.removeFirst();
}

void LeftoverClickGuard::writeStarted()
{
    if (LeftoverClickGuard* guard = instance())
        guard->m_wrote = true;
}

bool LeftoverClickGuard::isLeftover(QWidget* widget) const
{
    // The second press lands on a page or dialog that the first click made appear.
    for (const QPointer<QWidget>& page : std::as_const(m_pages)) {
        if (widget && page && (widget == page || page->isAncestorOf(widget)))
            return true;
    }
    // The first press began on a dialog that has gone: what was under it is not what the
    // user aimed at.
    if (m_pressInDialogWindow && (!m_pressWindow || !m_pressWindow->isVisible()))
        return true;
    if (m_pressOnLayer && (!m_pressLayer || !m_pressLayer->isVisible()))
        return true;
    // The first click sent a write from this control: the second is the same press.
    return m_wrote && widget && widget == m_pressWidget;
}

bool LeftoverClickGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && !watched->isWindowType()) {
        // A dialog that appears (drawn inside its window, or a window of its own) is a new
        // page for the press that follows.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && ((widget->isWindow() && isDialogWindow(widget)) || isLayer(widget))) {
            m_pages.append(widget);
            if (m_pages.size() > kKept)
                m_pages.removeFirst();
        }
        return QObject::eventFilter(watched, event);
    }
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
        QWidget* widget = widgetUnder(watched, mouse->position());
        const bool leftover = soon && isLeftover(widget);
        m_hasLastPress = true;
        m_lastPressTime = time;
        m_pages.clear();
        m_wrote = false;
        m_pressWidget = widget;
        m_pressWindow = widget ? widget->window() : nullptr;
        m_pressInDialogWindow = m_pressWindow && isDialogWindow(m_pressWindow);
        m_pressLayer = widget ? layerOf(widget) : nullptr;
        m_pressOnLayer = m_pressLayer != nullptr;
        m_dropping = leftover;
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
