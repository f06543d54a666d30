/*
 * Tests a left release against the frame's own rectangle, so a press dragged outside triggers
 * nothing.
 */
#include "core/widgets/tap_frame.h"

#include <QMouseEvent>

namespace orvella {

void TapFrame::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
        onClick();
    QFrame::mouseReleaseEvent(event);
}

} // namespace orvella
