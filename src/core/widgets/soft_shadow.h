#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>

class QPainter;

namespace orvella {

// A blurred drop shadow as the design describes it: colour, blur radius, spread and offset.
struct BoxShadow
{
    QColor color;
    qreal blur = 0;
    qreal spread = 0;
    QPointF offset;
};

// Paints the shadow of `shape` (in the painter's current coordinates). The shadow may reach
// `blur` + `spread` beyond the shape; the caller leaves room for it.
void paintSoftShadow(QPainter& painter, const QPainterPath& shape, const BoxShadow& shadow);

// The shadow of a raised shape at `elevation`: a soft shadow below and around it.
void paintElevationShadow(QPainter& painter, const QPainterPath& shape, const QColor& color,
                          qreal elevation);

} // namespace orvella
