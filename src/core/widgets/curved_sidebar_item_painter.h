#pragma once

#include <QColor>
#include <QGradientStops>
#include <QPointF>
#include <QSizeF>

class QPainter;

namespace orvella {

// Paints the selected item of the expanded sidebar as a tab cut out of the panel: the part
// of the page gradient that lies at the item's place on the screen, with concave corners
// 14 above and 14 below the item's box (drawn without clipping).
class CurvedSidebarItemPainter final
{
public:
    // `gradient`: the page gradient's stops, laid top-left to bottom-right over the window.
    // `screenSize`, `itemOffset`: window size and the item's top-left corner in the window.
    CurvedSidebarItemPainter(QColor color, QGradientStops gradient, QSizeF screenSize,
                             QPointF itemOffset);

    void paint(QPainter& painter, QSizeF size) const;
    // A new gradient alone does not repaint.
    bool shouldRepaint(const CurvedSidebarItemPainter& old) const;

    // The rectangle (in item coordinates) the gradient is spread over: the window, with a
    // size of 0 or less taken as 1440 x 900.
    QRectF gradientRect() const;

private:
    QColor _color;
    QGradientStops _gradient;
    QSizeF _screenSize;
    QPointF _itemOffset;
};

} // namespace orvella
