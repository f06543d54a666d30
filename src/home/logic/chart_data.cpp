/*
 * Turns a dashboard answer into groups of bars and works out the numbers the chart is painted
 * with. getData() settles whether the points are hourly or positional, and maxY() derives the axis
 * top that yInterval(), leftTitleReservedSize() and showsLeftTitle() take. activeIndex() picks the
 * bar that scrollOffsetFor() brings into view. No state is kept between calls, so the caller has
 * to hand the same points and top to the functions that must agree.
 */
#include "home/logic/chart_data.h"

#include "core/documents/format/number_format.h"

#include <QMap>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace orvella::home::chart {

namespace {

// The trimmed text as a decimal integer (an optional sign, digits only).
std::optional<int> integerOf(const QString& text)
{
    const QByteArray digits = text.trimmed().toLatin1();
    const char* begin = digits.constData();
    const char* end = begin + digits.size();
    // std::from_chars accepts a minus sign but no plus, so a leading plus is stepped over by hand.
    if (begin != end && *begin == '+')
        ++begin;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // "09" gives 9. "9:00" stops at the colon and is rejected because ptr is short of the end; a
    // number too large for int fails through ec.
    if (ec != std::errc() || ptr != end || begin == end)
        return std::nullopt;
    return value;
}

// last is inclusive: entries are filed with 23, while bottomTitle() passes 24 so that a label "24"
// reads as midnight.
std::optional<int> hourOf(const std::optional<QString>& date, int last)
{
    if (!date)
        return std::nullopt;
    const auto hour = integerOf(*date);
    if (!hour || *hour < 0 || *hour > last)
        return std::nullopt;
    return hour;
}

// Files the hourly entries of a series under their hour; true when there was one.
bool fileHours(const QList<DashboardPoint>& series, QMap<int, double>& hours)
{
    bool any = false;
    for (const DashboardPoint& point : series) {
        if (const auto hour = hourOf(point.date, 23)) {
            hours[*hour] = point.amountOrZero();
            any = true;
        }
    }
    return any;
}

// The smallest multiple of step that is at least value.
double upTo(double value, double step)
{
    return std::ceil(value / step) * step;
}

} // namespace

QList<ChartData> getData(const DashboardOverviewModel& model)
{
    static const QList<DashboardPoint> none;
    const auto* data = model.data ? &*model.data : nullptr;
    const QList<DashboardPoint>& sales = data && data->sales ? *data->sales : none;
    const QList<DashboardPoint>& purchases = data && data->purchases ? *data->purchases : none;
    const qsizetype n = std::max(sales.size(), purchases.size());
    QList<ChartData> points;
    if (n == 0)
        return points;

    QMap<int, double> salesHours;
    QMap<int, double> purchaseHours;
    // Both series are filed before the test. Called inside the || instead, a dated sales entry
    // would skip the purchases and leave their bars at 0.
    const bool salesHourly = fileHours(sales, salesHours);
    const bool purchasesHourly = fileHours(purchases, purchaseHours);
    if (salesHourly || purchasesHourly) {
        points.reserve(24);
        for (int hour = 0; hour < 24; ++hour)
            points.append({QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')), salesHours.value(hour, 0.0),
                           purchaseHours.value(hour, 0.0)});
        return points;
    }

    points.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        ChartData point;
        const DashboardPoint* labelled = i < sales.size() ? &sales[i] : &purchases[i];
        point.label = labelled->date.value_or(QString());
        point.sales = i < sales.size() ? sales[i].amountOrZero() : 0.0;
        point.purchase = i < purchases.size() ? purchases[i].amountOrZero() : 0.0;
        points.append(point);
    }
    return points;
}

double maxY(const QList<ChartData>& points)
{
    double m = 0;
    for (const ChartData& point : points)
        m = std::max({m, point.sales, point.purchase});
    if (m <= 0)
        return 100;
    m *= 1.15;
    struct Range
    {
        double upper;
        double step;
    };
    static constexpr Range kRanges[] = {{50, 10},     {100, 20},     {500, 100},     {1000, 200},
                                        {2000, 400},  {5000, 1000},  {10000, 2000},  {50000, 10000},
                                        {100000, 20000}};
    if (m <= 10)
        return 10;
    // The first range that holds m wins, so the table must stay ascending. A largest amount of 50
    // becomes 57.5, falls in the range up to 100 and is raised to 60.
    for (const Range& range : kRanges) {
        if (m <= range.upper)
            return upTo(m, range.step);
    }
    return upTo(m, 5);
}

double yInterval(double top)
{
    return top / 4;
}

double leftTitleReservedSize(double top)
{
    if (top < 999)
        return 32;
    if (top < 10000)
        return 48;
    return 56;
}

bool showsLeftTitle(double value, double top)
{
    if (value < 0 || value > top)
        return false;
    // With a top of 200 the step is 50 and the smallest gap 22.5: 150 gets a label, 180 does not,
    // being too close to the top one.
    return value == top || top - value >= 0.45 * yInterval(top);
}

QString leftTitle(double value)
{
    return formatNumber(value);
}

QString bottomTitle(const QList<ChartData>& points, double position)
{
    // Converting NaN or an infinity to an integer is undefined, so such positions leave before the
    // cast.
    if (!std::isfinite(position))
        return {};
    const qsizetype index = qsizetype(std::trunc(position));
    if (index < 0 || index >= points.size())
        return {};
    const QString& label = points[index].label;
    const auto hour = hourOf(label, 24);
    if (!hour)
        return label;
    const int h = *hour;
    if (h == 0 || h == 24)
        return QStringLiteral("12 AM");
    if (h < 12)
        return QString::number(h) + QStringLiteral(" AM");
    if (h == 12)
        return QStringLiteral("12 PM");
    return QString::number(h - 12) + QStringLiteral(" PM");
}

double barAreaWidth(qsizetype pointCount, double availableWidth, double reservedWidth)
{
    const double slotsWidth = double(pointCount) * kSlotWidth;
    const double room = availableWidth - reservedWidth;
    // 7 points need 385; with a room of 944 the bars spread over all of it. 24 points need 1320,
    // so the area outgrows the room and has to scroll.
    if (room > 0 && slotsWidth <= room)
        return room;
    return slotsWidth;
}

std::optional<int> activeIndex(const QList<ChartData>& points, int currentHour)
{
    const bool hourly = points.size() == 24 && std::all_of(points.begin(), points.end(), [](const ChartData& p) {
        return hourOf(p.label, 23).has_value();
    });
    if (hourly)
        return currentHour;
    for (qsizetype i = points.size() - 1; i >= 0; --i) {
        if (points[i].sales > 0 || points[i].purchase > 0)
            return int(i);
    }
    return std::nullopt;
}

double scrollOffsetFor(int index, double viewportWidth, double maxOffset)
{
    // std::clamp needs its upper bound at or above the lower one, so a negative maxOffset counts
    // as 0.
    const double limit = std::max(0.0, maxOffset);
    // For a viewport of 300 and a maxOffset of 1020, index 10 centres at 427.5 and moves back to
    // slot 7, at 385. Index 23 is clamped to 1020 and moved back to 990, where its end at 1320
    // would be cut off, so the offset returns to 1020.
    const double centred = std::clamp(index * kSlotWidth - viewportWidth / 2 + kSlotWidth / 2, 0.0, limit);
    // The first visible slot starts at the axis, whole: never a bar and its label half under it.
    double offset = std::floor(centred / kSlotWidth) * kSlotWidth;
    // ... unless the bar that matters would then end beyond the right edge (the last ones).
    const double activeEnd = (index + 1) * kSlotWidth;
    if (activeEnd > offset + viewportWidth)
        offset = std::min(limit, activeEnd - viewportWidth);
    return offset;
}

} // namespace orvella::home::chart
