#pragma once

#include <QByteArray>
#include <QColor>
#include <QPixmap>

namespace orvella {

// A line icon drawn from SVG outlines on a 24 x 24 grid (the elements inside <svg>, e.g.
// "<path d='M5 12h14'/>"), stroked in color with round caps and joins, unfilled; size
// logical pixels square at twice the resolution.
QPixmap outlineIconPixmap(const QByteArray& outlines, const QColor& color, int size, qreal strokeWidth = 2.0);

} // namespace orvella
