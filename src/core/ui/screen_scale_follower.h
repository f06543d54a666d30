#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace orvella::ui {

class ScreenScale;

// Feeds a ScreenScale with every size of a window once it is on screen (its first shown size
// and each resize after); the size of a window not yet shown is not its real one.
class ScreenScaleFollower final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScreenScaleFollower)
public:
    // Owned by window.
    ScreenScaleFollower(ScreenScale& scale, QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<ScreenScale> m_scale;
    QPointer<QWidget> m_window;
};

} // namespace orvella::ui
