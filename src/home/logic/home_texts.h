#pragma once

#include "core/runtime/core_fwd.h"
#include "home/logic/dashboard_overview_model.h"

#include <QList>
#include <QPair>
#include <QString>

namespace orvella::home {

// An entry of a period chooser: the server's key and the label shown.
struct PeriodOption
{
    QString key;
    QString label;
};

// The home screen's choosers: today .. this year with fixed English labels ("Today",
// "Yesterday", "Last 7 Days", "Last 30 Days", "This Month", "Last Month", "This Year").
QList<PeriodOption> homePeriodOptions();
// The label of a home period key; any other key gives "Selected Period".
QString filterDisplayName(const QString& key);

// The dashboard's selector: the seven periods and "custom_date", labelled by the message class.
QList<PeriodOption> dashboardPeriodOptions(const S& s);

// A money figure of the home and the dashboard: the currency symbol directly followed by the
// compact amount (1500 gives "$1.5K").
QString moneyText(const QString& currency, double amount);

// The line under a quick-access figure: its share of the pair (value + other) with one decimal
// followed by unit, or "In " and the period's name when the pair's sum is not above 0.
QString pairSubtitle(double value, double other, const QString& unit, const QString& periodName);
inline constexpr char kTradeVolume[] = "% of trade volume";
inline constexpr char kCashFlow[] = "% of cash flow";

// The dashboard's six stat tiles' values, in order: total due, stock value, items, categories,
// total profit, loss (as a positive amount). Due, profit and loss have a blank after the
// currency symbol; items and categories carry none and are rounded to whole numbers.
QList<QString> statTileValues(const QString& currency, const DashboardOverviewModel& model);

} // namespace orvella::home
