#include "core/widgets/clickable_frame.h"

#include <QMouseEvent>

namespace orvella {

ClickableFrame::ClickableFrame(QWidget* parent)
    : QFrame(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void ClickableFrame::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickableFrame::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    // Last: what the click starts may close the page that holds the frame.
    if (click)
        Q_EMIT clicked();
}

} // namespace orvella
