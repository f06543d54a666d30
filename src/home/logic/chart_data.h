#pragma once

#include "home/logic/dashboard_overview_model.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvella::home {

// One group of bars of the dashboard chart.
struct ChartData
{
    QString label;
    double sales = 0;
    double purchase = 0;

    friend bool operator==(const ChartData&, const ChartData&) = default;
};

// The geometry and arithmetic of the dashboard chart: points from a model, the value axis and
// the labels. The widget only paints what these give.
namespace chart {

inline constexpr double kSlotWidth = 55;   // one point's slot
inline constexpr double kBottomBand = 42;  // the band of the position labels
inline constexpr double kBarWidth = 12;
inline constexpr double kBarRadius = 4;    // the bars' two top corners

// The points of a model. When any entry of either series is dated with an hour (its trimmed
// date is an integer 0-23), 24 hourly points 00-23 (the last entry of an hour wins; entries
// without an hour are dropped). Otherwise one point per position of the longer series,
// labelled by the sales entry there, else the purchase entry. No figures or two empty series:
// no points.
QList<ChartData> getData(const DashboardOverviewModel& model);

// The top of the value axis: 100 without a positive amount; else the largest amount times
// 1.15, raised to the step of its range (10 up to 10, multiples of 10 up to 50, of 20 up to
// 100, ... multiples of 5 above 100,000).
double maxY(const QList<ChartData>& points);
// The step between value labels and grid lines: a quarter of the top.
double yInterval(double top);
// The width kept for the value labels: 32 below 999, 48 below 10,000, else 56.
double leftTitleReservedSize(double top);
// Whether the value axis labels value: within 0 .. top, and the top itself or at least 0.45
// of a step below it.
bool showsLeftTitle(double value, double top);
// The label under a bar position: an hour of the clock for a label that is an integer 0-24
// ("12 AM", "9 AM", "12 PM", "1 PM"), the label itself otherwise, nothing outside the points.
QString bottomTitle(const QList<ChartData>& points, double position);
// The value axis text (compact amount: 1500 gives "1.5K").
QString leftTitle(double value);

// The width of the bar area: a slot per point, or all of the room beside the value labels
// when the slots fit into it.
double barAreaWidth(qsizetype pointCount, double availableWidth, double reservedWidth);

// The bar the chart scrolls to: the current hour for 24 hourly points, else the last point
// with any amount above 0; none when there is no such point.
std::optional<int> activeIndex(const QList<ChartData>& points, int currentHour);
// The scroll offset that brings index to about the middle of a viewport, kept within
// 0 .. maxOffset, at the start of a whole slot (the first visible bar is never cut by the
// axis) unless the bar at index would then not end inside the viewport.
double scrollOffsetFor(int index, double viewportWidth, double maxOffset);

} // namespace chart

} // namespace orvella::home
