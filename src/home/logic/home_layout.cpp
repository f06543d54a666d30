/*
 * Turns a width into column counts, card sizes and margins by comparing it with fixed breakpoints.
 * The functions keep no state, so equal widths give equal layouts. Two build on others: the grid
 * overload caps the window's column count, and overviewIsWide relies on statsHalfWidth.
 */
#include "home/logic/home_layout.h"

#include <algorithm>

namespace orvella::home::layout {

GridShape quickActionGrid(int windowWidth)
{
    if (windowWidth < 600)
        return {2, 68};
    if (windowWidth < 900)
        return {3, 70};
    if (windowWidth < 1300)
        return {4, 72};
    if (windowWidth < 1700)
        return {5, 74};
    return {6, 74};
}

GridShape quickActionGrid(int windowWidth, int gridWidth)
{
    GridShape shape = quickActionGrid(windowWidth);
    // n cards need n * 170 + (n - 1) * 14, so one spacing is added before dividing by 184: a width
    // of 722 gives 736 / 184 = 4, while 721 gives 3.
    const int fitting = (gridWidth + kGridSpacing) / (kMinimumCardWidth + kGridSpacing);
    shape.columns = std::max(2, std::min(shape.columns, fitting));
    return shape;
}

int quickAccessColumns(int windowWidth)
{
    return windowWidth > 600 ? 4 : 2;
}

double quickAccessAspect(int windowWidth)
{
    if (windowWidth > 1100)
        return 2.4;
    if (windowWidth > 600)
        return 1.9;
    return 1.4;
}

int statsHalfWidth(int availableWidth)
{
    // The right 14 of 24 parts after the 20 between the columns, less the card's insets
    // (6 of shadow and 14 on each side) and the divider with its 14 on both sides.
    const int card = (availableWidth - 20) * 14 / 24;
    return (card - 2 * (6 + 14) - (2 * 14 + 1)) / 2;
}

bool overviewIsWide(int availableWidth)
{
    // Passing 600 is not enough: 900 leaves halves of 222 and stays narrow, 1000 leaves 251 and is
    // wide.
    return availableWidth > 600 && statsHalfWidth(availableWidth) >= kMinimumStatsHalf;
}

int headlineColumns(int availableWidth)
{
    return availableWidth >= 600 ? 4 : 2;
}

int headlineHeight(int availableWidth)
{
    if (availableWidth >= 900)
        return 120;
    return availableWidth >= 600 ? 110 : 105;
}

int tileColumns(int availableWidth)
{
    if (availableWidth >= 900)
        return 6;
    return availableWidth >= 600 ? 4 : 3;
}

int tileHeight(int availableWidth)
{
    return availableWidth >= 600 ? 110 : 105;
}

int dashboardSideMargin(int availableWidth)
{
    return availableWidth > 800 ? 50 : 16;
}

} // namespace orvella::home::layout
