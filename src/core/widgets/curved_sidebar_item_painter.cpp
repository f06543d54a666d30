/*
 * Paints a sidebar item's curved shape with a gradient laid out over the whole screen area, not
 * over the item. gradientRect() places that area in the item's coordinates, and paint() fills the
 * body and both corners from it, so items at different offsets show matching parts of one
 * gradient.
 */
#include "core/widgets/curved_sidebar_item_painter.h"

#include "core/widgets/sidebar_paths.h"

#include <QLinearGradient>
#include <QPainter>

namespace orvella {

CurvedSidebarItemPainter::CurvedSidebarItemPainter(QColor color, QGradientStops gradient,
                                                   QSizeF screenSize, QPointF itemOffset)
    : _color(color), _gradient(std::move(gradient)), _screenSize(screenSize),
      _itemOffset(itemOffset)
{
}

// Each side falls back by itself when it is not positive. With no screen size and an offset of (0,
// 120) the result is (0, -120, 1440, 900), so the item's top shows the gradient 120 down.
QRectF CurvedSidebarItemPainter::gradientRect() const
{
    const qreal sw = _screenSize.width() > 0 ? _screenSize.width() : 1440;
    const qreal sh = _screenSize.height() > 0 ? _screenSize.height() : 900;
    return QRectF(-_itemOffset.x(), -_itemOffset.y(), sw, sh);
}

void CurvedSidebarItemPainter::paint(QPainter& painter, QSizeF size) const
{
    const QRectF area = gradientRect();
    QLinearGradient shader(area.topLeft(), area.bottomRight());
    shader.setStops(_gradient);
    const QBrush fill(shader);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.fillPath(sidebar_paths::curvedItemBodyPath(size), fill);
    // At each corner the gradient square goes first and the plain colour covers part of it; the
    // other order would hide the colour.
    painter.fillRect(sidebar_paths::curvedItemUpperCornerRect(size), fill);
    painter.fillPath(sidebar_paths::curvedItemUpperCornerPath(size), _color);
    painter.fillRect(sidebar_paths::curvedItemLowerCornerRect(size), fill);
    painter.fillPath(sidebar_paths::curvedItemLowerCornerPath(size), _color);
    painter.restore();
}

// A moved item needs repainting even in the same colour, because its offset shifts the gradient.
bool CurvedSidebarItemPainter::shouldRepaint(const CurvedSidebarItemPainter& old) const
{
    return old._itemOffset != _itemOffset || old._color != _color
        || old._screenSize != _screenSize;
}

} // namespace orvella
