#pragma once

// The width rules of the home screen, the quick-action grid and the dashboard, in logical
// pixels. "Window" widths are the window's; "available" widths the space a section is given.
namespace orvella::home::layout {

struct GridShape
{
    int columns;
    int rowHeight;
};

// Quick-action grid by window width: 2 columns of 68 below 600, 3 of 70 below 900, 4 of 72
// below 1300, 5 of 74 below 1700, else 6 of 74. Cards are kGridSpacing apart.
GridShape quickActionGrid(int windowWidth);
inline constexpr int kGridSpacing = 14;
// The same inside a grid gridWidth wide: never so many columns that a card gets narrower than
// kMinimumCardWidth (the shell's sidebar takes part of the window), but at least 2.
GridShape quickActionGrid(int windowWidth, int gridWidth);
inline constexpr int kMinimumCardWidth = 170;

// Quick-access cards by window width: 4 columns above 600, else 2; width over height 2.4
// above 1100, 1.9 above 600, else 1.4. Cards lower than kCompactCardHeight use the compact
// form.
int quickAccessColumns(int windowWidth);
double quickAccessAspect(int windowWidth);
inline constexpr int kCompactCardHeight = 90;
inline constexpr int kCardSpacing = 12;

// The overview and stats block is laid out side by side when its available width exceeds 600
// and the stats card then leaves each of its halves (top categories, recent activity) at least
// kMinimumStatsHalf: a party name and a whole date need that room. Else the narrow form.
bool overviewIsWide(int availableWidth);
int statsHalfWidth(int availableWidth);
inline constexpr int kMinimumStatsHalf = 240;

// Dashboard by available width: headline cards 4 per row from 600 (else 2), 120 high from 900,
// 110 from 600, else 105; stat tiles 6 per row from 900, 4 from 600, else 3, 110 high from 600,
// else 105; side margins 50 above 800, else 16.
int headlineColumns(int availableWidth);
int headlineHeight(int availableWidth);
int tileColumns(int availableWidth);
int tileHeight(int availableWidth);
int dashboardSideMargin(int availableWidth);

} // namespace orvella::home::layout
