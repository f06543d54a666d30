#pragma once

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace orvella::test {

// Mouse button events as the window system sends them, each stamped with its own time on the
// window system's clock: the application makes the double-click event itself when a press
// follows the last one soon, as for a user's double click. Events go through the window, so
// that application-wide filters see them before any widget does.
class SystemMouse final {
public:
    explicit SystemMouse(QWidget* window)
        : m_window(window)
        , m_time(QTest::lastMouseTimestamp + 1000)
    {
    }
    ~SystemMouse() { QTest::lastMouseTimestamp = m_time + 1000; }

    // The centre of widget, in the window.
    QPoint centreOf(const QWidget* widget) const { return widget->mapTo(m_window, widget->rect().center()); }

    // at is in the window's coordinates; window: another window than the one given (a dialog
    // window), on the same clock.
    void press(QPoint at, QWidget* window = nullptr) { send(window, at, QEvent::MouseButtonPress); }
    void release(QPoint at, QWidget* window = nullptr) { send(window, at, QEvent::MouseButtonRelease); }
    // Lets the double-click interval pass on the window system's clock.
    void pause() { m_time += QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1; }

private:
    void send(QWidget* window, QPoint at, QEvent::Type type)
    {
        m_time += 80;
        QWindow* handle = (window ? window : m_window)->windowHandle();
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        qt_handleMouseEvent(
            handle, at, handle->mapToGlobal(QPointF(at)), held, Qt::LeftButton, type, Qt::NoModifier, m_time);
        QCoreApplication::processEvents();
    }

    QWidget* m_window;
    int m_time;
};

} // namespace orvella::test
