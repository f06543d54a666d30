#pragma once

#include "home/logic/dashboard_overview_model.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace orvella::home {

// The four money flows of one period: the sums of the two series and the period's income and
// expense. A model without figures, a missing series or a missing amount counts 0.
struct PeriodFigures
{
    double sales = 0;
    double purchases = 0;
    double income = 0;
    double expense = 0;

    static PeriodFigures of(const DashboardOverviewModel& model);
    static PeriodFigures of(const DashboardOverviewModel* model);
};

// The sum of a series' amounts; no series: 0.
double seriesTotal(const std::optional<QList<DashboardPoint>>& series);

// One decimal, rounded half away from zero ("75.0"); not a number gives "0.0".
QString oneDecimal(double value);
// A share as the cards show it: oneDecimal and "%" ("75.0%").
QString shareText(double share);

// The split of sales, purchases, income and expense behind the top-categories donut.
struct CategorySplit
{
    enum Slice { SalesSlice = 0, PurchasesSlice = 1, IncomeSlice = 2, ExpenseSlice = 3 };

    // Any of the four is above 0.
    bool hasData = false;
    // Each flow over the four's sum (a sum of exactly 0 counts as 1), times 100, as computed:
    // negative flows can give shares below 0 or above 100.
    std::array<double, 4> shares{};
    // The largest share; ties go to the earlier of sales, purchases, income, expense.
    int largest = SalesSlice;

    static CategorySplit of(const PeriodFigures& figures);

    // The value a slice is drawn with: its share, but never below a small positive minimum,
    // so every slice exists and none is negative.
    double sliceValue(int slice) const;
    // The slice the centre of the donut names: the touched one, else the largest.
    int centreSlice(int touched) const { return touched >= 0 && touched < 4 ? touched : largest; }

    static constexpr double kMinimumSlice = 0.001;
};

// "Sales", "Purchase", "Income", "Expense": the donut's centre label of a slice.
QString sliceLabel(int slice);

} // namespace orvella::home
