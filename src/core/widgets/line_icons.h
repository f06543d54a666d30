#pragma once

#include <QColor>
#include <QPixmap>

// Small outline icons drawn in code (the widgets carry no icon font).
namespace orvella::line_icons {

QPixmap calendar(int size, const QColor& color);
QPixmap wallet(int size, const QColor& color);

} // namespace orvella::line_icons
