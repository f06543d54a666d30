#pragma once

#include <QColor>
#include <QPixmap>

// Small outline icons drawn in code (the widgets carry no icon font).
namespace orvella::line_icons {

QPixmap calendar(int size, const QColor& color);
QPixmap wallet(int size, const QColor& color);
QPixmap plus(int size, const QColor& color);
// A rubbish bin with a lid: the delete action of a row.
QPixmap trash(int size, const QColor& color);

} // namespace orvella::line_icons
