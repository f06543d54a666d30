#pragma once

#include <QFrame>

#include <functional>

namespace orvella {

// A frame that calls onClick when a left button is released inside it (a row, a drop area).
// The release still goes on to the frame's own handling, so its parent sees it too; clicks
// taken by child buttons never reach it.
class TapFrame final : public QFrame
{
    Q_DISABLE_COPY_MOVE(TapFrame)
public:
    using QFrame::QFrame;

    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace orvella
