#pragma once

#include <QFrame>
#include <QMouseEvent>

#include <functional>

namespace orvella::sales {

// A frame that reports a click (the left button released over it) through onClick; clicks on
// its buttons stay theirs.
class ClickableFrame : public QFrame {
public:
    using QFrame::QFrame;
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
            onClick();
        QFrame::mouseReleaseEvent(event);
    }
};

} // namespace orvella::sales
