#pragma once

#include "core/runtime/core_fwd.h"

#include <QObject>
#include <QPointer>

class QAbstractAnimation;
class QWidget;

namespace orvella::ui {

// Whether a widget is before the user's eyes: it and every widget around it are shown (not a
// page under another one on a navigator, not a tab or section other than the current one), its
// window is shown and not minimised, and the application is not paused. shownChanged tells of
// every change; the watch belongs to the widget.
class ShownWatch final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShownWatch)
public:
    // lifecycle: the application's state, or none to go by the window alone.
    explicit ShownWatch(QWidget* widget, AppLifecycle* lifecycle = nullptr);
    ~ShownWatch() override;

    bool isShown() const { return m_shown; }
    // The widget and its ancestors shown, its window not minimised.
    static bool isOnScreen(const QWidget* widget);

Q_SIGNALS:
    void shownChanged(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followWindow();
    void update();

    QPointer<QWidget> m_widget;
    QPointer<QWidget> m_window;
    QPointer<AppLifecycle> m_lifecycle;
    bool m_shown = false;
};

// The timer counts only while widget is shown: held while it is not; shown again, it fires at
// once and counts a whole interval anew.
ShownWatch* holdWhileHidden(RepeatingTimer& timer, QWidget* widget, AppLifecycle* lifecycle = nullptr);

// An endless animation that runs only while widget is shown: it starts when the widget is first
// shown, pauses while it is not, and goes on from where it stood when shown again.
ShownWatch* animateWhileShown(QAbstractAnimation* animation, QWidget* widget, AppLifecycle* lifecycle = nullptr);

} // namespace orvella::ui
