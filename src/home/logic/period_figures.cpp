/*
 * Reduces a dashboard model to four flow totals, and those totals to percentage shares with a
 * largest slice. PeriodFigures::of supplies what CategorySplit::of divides. The shares stay as
 * computed, while sliceValue lifts small ones for drawing and oneDecimal rounds them for text.
 */
#include "home/logic/period_figures.h"

#include <QLocale>

#include <cmath>

namespace orvella::home {

double seriesTotal(const std::optional<QList<DashboardPoint>>& series)
{
    double total = 0;
    if (series) {
        for (const DashboardPoint& point : *series)
            total += point.amountOrZero();
    }
    return total;
}

PeriodFigures PeriodFigures::of(const DashboardOverviewModel& model)
{
    PeriodFigures figures;
    if (!model.data)
        return figures;
    const DashboardOverviewModel::Data& data = *model.data;
    figures.sales = seriesTotal(data.sales);
    figures.purchases = seriesTotal(data.purchases);
    figures.income = data.totalIncome ? data.totalIncome->toDouble() : 0.0;
    figures.expense = data.totalExpense ? data.totalExpense->toDouble() : 0.0;
    return figures;
}

PeriodFigures PeriodFigures::of(const DashboardOverviewModel* model)
{
    return model ? of(*model) : PeriodFigures{};
}

QString oneDecimal(double value)
{
    // Infinities count as 0 too, so no "inf" or "nan" reaches a label.
    if (!std::isfinite(value))
        value = 0;
    const double tenths = std::round(value * 10) / 10; // std::round: half away from zero
    // The comparison also catches negative zero: -0.04 rounds to -0.0, which would otherwise print
    // with a minus sign.
    return QLocale::c().toString(tenths == 0 ? 0.0 : tenths, 'f', 1);
}

QString shareText(double share)
{
    return oneDecimal(share) + u'%';
}

CategorySplit CategorySplit::of(const PeriodFigures& figures)
{
    const std::array<double, 4> flows{figures.sales, figures.purchases, figures.income, figures.expense};
    CategorySplit split;
    double base = 0;
    for (double flow : flows) {
        base += flow;
        split.hasData = split.hasData || flow > 0;
    }
    // Keeps the division defined: four zero flows give four shares of 0 and hasData stays false.
    // Flows of 600, 200, 150 and 50 have base 1000 and give 60, 20, 15 and 5.
    if (base == 0)
        base = 1;
    for (int i = 0; i < 4; ++i) {
        split.shares[std::size_t(i)] = flows[std::size_t(i)] / base * 100;
        if (split.shares[std::size_t(i)] > split.shares[std::size_t(split.largest)])
            split.largest = i;
    }
    return split;
}

double CategorySplit::sliceValue(int slice) const
{
    const double share = shares[std::size_t(slice)];
    // Zero, negative and non-finite shares are all drawn as kMinimumSlice. slice must be 0 to 3,
    // the indexes of shares.
    return std::isfinite(share) && share > kMinimumSlice ? share : kMinimumSlice;
}

QString sliceLabel(int slice)
{
    switch (slice) {
    case CategorySplit::SalesSlice:
        return QStringLiteral("Sales");
    case CategorySplit::PurchasesSlice:
        return QStringLiteral("Purchase");
    case CategorySplit::IncomeSlice:
        return QStringLiteral("Income");
    case CategorySplit::ExpenseSlice:
        return QStringLiteral("Expense");
    }
    return {};
}

} // namespace orvella::home
