#pragma once

#include <QPainterPath>
#include <QSizeF>

namespace orvella {

// The outline shapes of CustomDottedBorder; the round ones are drawn as the inscribed oval.
enum class BorderType { rect, rRect, circle, oval };

// The dashes of a dashed outline of a `size` box: the outline (the box shrunk by 0.75 for the
// 1.5-wide stroke: a rectangle, a rounded rectangle of `radius`, or the inscribed oval) cut
// into pieces 4 long every 8 from its start, each piece its own subpath.
QPainterPath dottedBorderPath(QSizeF size, BorderType type, qreal radius);

} // namespace orvella
