/*
 * Joins a left press and its release into one click, with m_pressed carrying the press over to the
 * release.
 */
#include "tax/screens/clickable_frame.h"

#include <QMouseEvent>

namespace orvella::tax {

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
    const bool inside = rect().contains(event->position().toPoint());
    if (m_pressed && event->button() == Qt::LeftButton && inside)
        Q_EMIT clicked();
    // Reset after every release, so one press gives at most one click.
    m_pressed = false;
    event->accept();
}

} // namespace orvella::tax
