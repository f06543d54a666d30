#pragma once

#include "core/runtime/core_fwd.h"
#include "reports/ui/report_hooks.h"

class QWidget;

// The pages of this folder as the composition root makes them.
namespace orvella::reports {

QWidget* makeReports(AppContext& context, ReportHooks hooks);
QWidget* makeLossProfit(AppContext& context, ReportHooks hooks);
// isReport: opened from the reports menu (the route and the home grid open it without).
QWidget* makeExpenseReport(AppContext& context, ReportHooks hooks, bool isReport);
QWidget* makeIncomeReport(AppContext& context, ReportHooks hooks, bool isReport);

// Puts into screens the report pages of this folder that the menu opens through its hooks (all
// but the three it makes itself); each page is made when opened, with the hooks hooksFor gives
// then.
void addReportScreens(QHash<ReportTarget, std::function<QWidget*()>>& screens, AppContext& context,
                      std::function<ReportHooks()> hooksFor);

} // namespace orvella::reports
