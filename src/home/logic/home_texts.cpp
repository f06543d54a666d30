/*
 * Turns period keys and figures into the strings shown on the home screen and the dashboard. Two
 * chooser lists pair period keys with labels, one in fixed English and one localised, and
 * filterDisplayName searches the fixed one. Amounts go through formatNumber and percentages
 * through oneDecimal.
 */
#include "home/logic/home_texts.h"

#include "core/documents/format/number_format.h"
#include "home/logic/dashboard_period.h"
#include "home/logic/period_figures.h"
#include "core/l10n/s.h"

#include <cmath>

namespace orvella::home {

namespace {

// An absent number reads as 0, so its tile shows a zero figure instead of staying empty.
double figure(const std::optional<JsonNumber>& value)
{
    return value ? value->toDouble() : 0.0;
}

} // namespace

QList<PeriodOption> homePeriodOptions()
{
    using namespace period_keys;
    return {{QString::fromLatin1(today), QStringLiteral("Today")},
            {QString::fromLatin1(yesterday), QStringLiteral("Yesterday")},
            {QString::fromLatin1(lastSevenDays), QStringLiteral("Last 7 Days")},
            {QString::fromLatin1(lastThirtyDays), QStringLiteral("Last 30 Days")},
            {QString::fromLatin1(currentMonth), QStringLiteral("This Month")},
            {QString::fromLatin1(lastMonth), QStringLiteral("Last Month")},
            {QString::fromLatin1(currentYear), QStringLiteral("This Year")}};
}

QString filterDisplayName(const QString& key)
{
    // The custom date key is only in the dashboard's list, so here it falls through to the general
    // label, as a range key does.
    for (const PeriodOption& option : homePeriodOptions()) {
        if (option.key == key)
            return option.label;
    }
    return QStringLiteral("Selected Period");
}

QList<PeriodOption> dashboardPeriodOptions(const S& s)
{
    using namespace period_keys;
    return {{QString::fromLatin1(today), s.today()},
            {QString::fromLatin1(yesterday), s.yesterday()},
            {QString::fromLatin1(lastSevenDays), s.last7Days()},
            {QString::fromLatin1(lastThirtyDays), s.last30Days()},
            {QString::fromLatin1(currentMonth), s.currentMonth()},
            {QString::fromLatin1(lastMonth), s.lastMonth()},
            {QString::fromLatin1(currentYear), s.currentYear()},
            {QString::fromLatin1(customDate), s.customDate()}};
}

QString moneyText(const QString& currency, double amount)
{
    return currency + formatNumber(amount);
}

QString pairSubtitle(double value, double other, const QString& unit, const QString& periodName)
{
    const double sum = value + other;
    // Testing the sum keeps the division away from 0. With value 300 and other 100 the text is
    // "75.0" plus unit; with 0 and 0 for "Today" it is "In Today".
    if (sum > 0)
        return oneDecimal(value / sum * 100) + unit;
    return QStringLiteral("In ") + periodName;
}

QList<QString> statTileValues(const QString& currency, const DashboardOverviewModel& model)
{
    const DashboardOverviewModel::Data empty;
    // Both branches are const lvalues, so the reference binds without a copy; empty is a named
    // local because it must live until the values are built.
    const DashboardOverviewModel::Data& data = model.data ? *model.data : empty;
    const QString spaced = currency + u' ';
    // Callers match values to tiles by position, so the order matters. Counts are rounded before
    // formatting: 2.5 is formatted as 3.
    return {spaced + formatNumber(figure(data.totalDue)),
            currency + formatNumber(figure(data.stockValue)),
            formatNumber(std::round(figure(data.totalItems))),
            formatNumber(std::round(figure(data.totalCategories))),
            spaced + formatNumber(figure(data.totalProfit)),
            spaced + formatNumber(std::abs(figure(data.totalLoss)))};
}

} // namespace orvella::home
