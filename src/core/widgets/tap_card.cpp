/*
 * Turns a left-button release inside the card, or a press of Return, Enter or Space, into the
 * tapped signal.
 */
#include "core/widgets/tap_card.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace orvella {

void TapCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
    QFrame::mouseReleaseEvent(event);
}

void TapCard::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        Q_EMIT tapped();
        // Returning without the base call leaves the key event accepted, so it does not travel on
        // to the parent.
        return;
    }
    QFrame::keyPressEvent(event);
}

} // namespace orvella
