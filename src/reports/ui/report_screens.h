#pragma once

#include "core/runtime/core_fwd.h"
#include "reports/ui/report_hooks.h"

class QWidget;

// The pages of this folder as the composition root makes them.
namespace orvella::reports {

QWidget* makeReports(AppContext& context, ReportHooks hooks);
QWidget* makeSalesReport(AppContext& context, ReportHooks hooks);
QWidget* makeItemSaleReport(AppContext& context, ReportHooks hooks);
QWidget* makeLossProfit(AppContext& context, ReportHooks hooks);
QWidget* makePurchaseReport(AppContext& context, ReportHooks hooks);
QWidget* makeItemPurchaseReport(AppContext& context, ReportHooks hooks);
QWidget* makeSalesReturnReport(AppContext& context, ReportHooks hooks);
QWidget* makePurchaseReturnReport(AppContext& context, ReportHooks hooks);
QWidget* makeAllTransactionReport(AppContext& context, ReportHooks hooks);
QWidget* makeDayBookReport(AppContext& context, ReportHooks hooks);
QWidget* makeTopFiveCustomer(AppContext& context, ReportHooks hooks);
QWidget* makeTopFiveSupplier(AppContext& context, ReportHooks hooks);
QWidget* makeTopFiveProduct(AppContext& context, ReportHooks hooks);
QWidget* makeExpiryReport(AppContext& context, ReportHooks hooks);
QWidget* makeComboReport(AppContext& context, ReportHooks hooks);
QWidget* makeDueReport(AppContext& context, ReportHooks hooks);
// isReport: opened from the reports menu (the route and the home grid open it without).
QWidget* makeExpenseReport(AppContext& context, ReportHooks hooks, bool isReport);
QWidget* makeIncomeReport(AppContext& context, ReportHooks hooks, bool isReport);
QWidget* makeIncomeCategoryReport(AppContext& context, ReportHooks hooks);
QWidget* makeCashflow(AppContext& context, ReportHooks hooks);
QWidget* makeTaxReport(AppContext& context, ReportHooks hooks);
QWidget* makeBillWiseProfit(AppContext& context, ReportHooks hooks);
QWidget* makeProductWiseProfit(AppContext& context, ReportHooks hooks);
QWidget* makePartyWiseProfit(AppContext& context, ReportHooks hooks);
QWidget* makeProductSaleHistory(AppContext& context, ReportHooks hooks);
QWidget* makeProductPurchaseHistory(AppContext& context, ReportHooks hooks);
QWidget* makeBalanceSheet(AppContext& context, ReportHooks hooks);

} // namespace orvella::reports
