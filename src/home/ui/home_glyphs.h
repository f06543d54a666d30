#pragma once

#include "home/logic/grid_items.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>

// The outline pictures of the home screens: the quick actions, the figure cards, the stat
// tiles, the bottom bar and the small marks of the page. Each is a set of 24 x 24 vector paths
// stroked in the colour the caller gives.
namespace orvella::home::glyphs {

enum class Glyph {
    Cart,
    Register,
    People,
    Bag,
    Box,
    Clock,
    Layers,
    ReportChart,
    List,
    Clipboard,
    RisingTrend,
    Ledger,
    MoneyIn,
    MoneyOut,
    Percent,
    Printer,
    Pin,
    Badge,
    Receipt,
    Category,
    Squares,
    FallingTrend,
    House,
    Gear,
    Storefront,
    BranchArrow,
    PieChart,
    Calendar,
    ArrowForward,
    Refresh,
};

// The picture of a quick action.
Glyph forGridIcon(GridIcon icon);

// The glyph in color, at size x size device-independent pixels. filled: the shape is also
// filled with a light wash of the colour (the selected look of the bottom bar).
QPixmap pixmap(Glyph glyph, const QColor& color, int size, bool filled = false);
QIcon icon(Glyph glyph, const QColor& color, bool filled = false);

} // namespace orvella::home::glyphs
