/*
 * Draws the grid from the origin of the painter's current coordinates and restores the painter's
 * state afterwards.
 */
#include "auth/ui/mesh_painter.h"

#include "auth/ui/auth_style.h"

#include <QPainter>

namespace orvella {

void MeshPainter::paint(QPainter& painter, const QSizeF& size) const
{
    painter.save();
    painter.setPen(QPen(auth_colors::white(kOpacity), 1));
    // The far edge is excluded: width 80 gives lines at 0 and 40, width 100 also one at 80.
    for (qreal x = 0; x < size.width(); x += kSpacing)
        painter.drawLine(QPointF(x, 0), QPointF(x, size.height()));
    for (qreal y = 0; y < size.height(); y += kSpacing)
        painter.drawLine(QPointF(0, y), QPointF(size.width(), y));
    painter.restore();
}

} // namespace orvella
