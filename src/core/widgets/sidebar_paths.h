#pragma once

#include <QPainterPath>
#include <QSizeF>
#include <QString>

// Vector shapes of the sidebar items, the hover bubble and the folder tab. They are plain
// functions of the box size so that their corners can be checked without drawing anything.
namespace orvella::sidebar_paths {

// Appends a circular arc from the path's current point to `end` with radius `radius`
// (the small arc). `clockwise` is as seen on the screen, where y grows downwards. A radius
// too small to reach `end` is grown to half the distance, as canvas arcs do.
void arcToPoint(QPainterPath& path, QPointF end, qreal radius, bool clockwise);

// Width of the folder tab for a title: characters (UTF-16 code units) x 9.8 + 82, kept
// within 180 .. 340.
qreal folderTabWidth(const QString& title);

// The selected sidebar item: round left end, square right end at the panel's edge.
QPainterPath curvedItemBodyPath(QSizeF size);
// The panel-coloured quarter disc above the item's right end; what is left of the 14 x 14
// square above it stays page gradient and forms the concave fillet.
QPainterPath curvedItemUpperCornerPath(QSizeF size);
QPainterPath curvedItemLowerCornerPath(QSizeF size);
// The squares that the two corner paths are cut out of (filled with the page gradient first).
QRectF curvedItemUpperCornerRect(QSizeF size);
QRectF curvedItemLowerCornerRect(QSizeF size);

// The label bubble of a collapsed item: a rounded body from x = 7 with a 7 x 10 arrow
// pointing left at mid-height.
QPainterPath sharpArrowBubblePath(QSizeF size);

// The folder-tab background: a 44 high tab over the left of the top edge, falling in an
// S-curve between x = T - 14 and x = T + 30, over a body with all outer corners at radius 28.
QPainterPath folderTabPath(QSizeF size, qreal tabWidth);

} // namespace orvella::sidebar_paths
