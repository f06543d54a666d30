/*
 * Draws small outline icons as pixmaps from strokes placed on a 24 by 24 grid. Each icon function
 * hands its strokes as a lambda to one shared helper, which fixes the grid, the doubled resolution
 * and the pen, so an icon decides only its stroke width and its shapes.
 */
#include "core/widgets/line_icons.h"

#include "core/ui/line_icon_painter.h"

namespace orvella::line_icons {

namespace {

// An icon on a 24 x 24 grid, pictured at twice the resolution; width is the stroke's, in grid units.
QPixmap drawn(int size, const QColor& color, qreal width, const std::function<void(ui::LineIconPainter&)>& draw)
{
    return ui::paintLineIcon(size, 2, 24, ui::lineIconPen(color, width), ui::GridFit::ScalePainter, draw);
}

} // namespace

QPixmap calendar(int size, const QColor& color)
{
    return drawn(size, color, 1.6, [](ui::LineIconPainter& icon) {
        icon.roundedRect(3.5, 5, 17, 15.5, 2.5);
        icon.line({3.5, 10}, {20.5, 10});
        icon.line({8, 3}, {8, 7});
        icon.line({16, 3}, {16, 7});
    });
}

QPixmap wallet(int size, const QColor& color)
{
    return drawn(size, color, 1.6, [](ui::LineIconPainter& icon) {
        icon.roundedRect(3, 6, 18, 14, 2.5);
        // The flap ends at x = 14 + 7 = 21, the body's own right edge at 3 + 18, so both outlines
        // meet there.
        icon.roundedRect(14, 10.5, 7, 5, 1.5);
        icon.line({5, 6}, {16, 3.5});
    });
}

QPixmap plus(int size, const QColor& color)
{
    return drawn(size, color, 2, [](ui::LineIconPainter& icon) {
        icon.line({12, 5}, {12, 19});
        icon.line({5, 12}, {19, 12});
    });
}

QPixmap trash(int size, const QColor& color)
{
    return drawn(size, color, 1.7, [](ui::LineIconPainter& icon) {
        icon.line({4, 7}, {20, 7});
        icon.polyline({{9, 7}, {9, 4.5}, {15, 4.5}, {15, 7}});
        icon.roundedRect(6, 7, 12, 13, 2);
        icon.line({10, 11}, {10, 16.5});
        icon.line({14, 11}, {14, 16.5});
    });
}

} // namespace orvella::line_icons
