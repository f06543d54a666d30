/*
 * Draws the bubble as a shadow and then a fill from one path, so both share an outline, and leaves
 * the caller's painter state as it was.
 */
#include "core/widgets/sharp_arrow_bubble_painter.h"

#include "core/widgets/sidebar_paths.h"
#include "core/widgets/soft_shadow.h"

#include <QPainter>

namespace orvella {

SharpArrowBubblePainter::SharpArrowBubblePainter(QColor color, QColor shadowColor)
    : _color(color), _shadowColor(shadowColor)
{
}

void SharpArrowBubblePainter::paint(QPainter& painter, QSizeF size) const
{
    const QPainterPath path = sidebar_paths::sharpArrowBubblePath(size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Elevation 6 means a blur of 6 and a drop of 3, so the shadow passes the bounds of size and
    // the caller must leave room.
    paintElevationShadow(painter, path, _shadowColor, 6);
    painter.fillPath(path, _color);
    painter.restore();
}

bool SharpArrowBubblePainter::shouldRepaint(const SharpArrowBubblePainter& old) const
{
    return old._color != _color || old._shadowColor != _shadowColor;
}

} // namespace orvella
