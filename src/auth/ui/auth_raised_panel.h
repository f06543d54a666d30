#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>

class QPainter;
class QRectF;

namespace orvella {

// The raised look of the auth screens' button and welcome panel: a rounded box on a soft
// shadow of the dark panel colour at shadowOpacity (blur, offset), filled with a gradient from
// top-left (`from`) to bottom-right (`to`). Gives the box's shape for what is drawn over it.
QPainterPath paintRaisedPanel(QPainter& painter, const QRectF& box, qreal radius, const QColor& from, const QColor& to,
                      float shadowOpacity, qreal shadowBlur, QPointF shadowOffset);

} // namespace orvella
