/*
 * Makes the report pages and registers most of those the menu opens. A table pairs each of its
 * targets with a plain function that builds the page, and addReportScreens turns each pair into a
 * factory in the caller's hash. Nothing is built until such a factory runs, and it asks for the
 * hooks at that moment. The make functions build a page directly, for callers that need one by
 * name.
 */
#include "reports/ui/report_screens.h"

#include "reports/ui/all_transaction_report.h"
#include "reports/ui/bill_wise_profit_screen.h"
#include "reports/ui/cashflow_screen.h"
#include "reports/ui/day_book_report.h"
#include "reports/ui/due_report_screen.h"
#include "reports/ui/item_purchase_report.h"
#include "reports/ui/combo_report_screen.h"
#include "reports/ui/expiry_report_screen.h"
#include "reports/ui/expense_report_screen.h"
#include "reports/ui/income_report_screen.h"
#include "reports/ui/income_category_report_screen.h"
#include "reports/ui/loss_profit_screen.h"
#include "reports/ui/purchase_report_screen.h"
#include "reports/ui/reports_menu.h"
#include "reports/ui/return_report_screen.h"
#include "reports/ui/tax_report_screen.h"
#include "reports/ui/top_five_party_screen.h"
#include "reports/ui/top_five_product_screen.h"
#include "reports/ui/product_wise_profit_screen.h"
#include "reports/ui/party_wise_profit_screen.h"
#include "reports/ui/product_history_list_screen.h"
#include "reports/ui/balance_sheet_screen.h"

#include <utility>

namespace orvella::reports {

namespace {

using MakePage = QWidget* (*)(AppContext&, ReportHooks);

// A page made from the context and the hooks, with the kind it shows where it has one.
template<class Screen, auto... kind>
QWidget* page(AppContext& context, ReportHooks hooks)
{
    // The pack is empty or holds the kind, which goes between the context and the hooks:
    // page<ReturnReportScreen, ReturnReportScreen::Kind::Sales> calls ReturnReportScreen(context,
    // Kind::Sales, hooks). The page has no parent yet.
    return new Screen(context, kind..., std::move(hooks));
}

// Brings the three-argument maker to the MakePage form the table needs, with isReport fixed to
// true.
QWidget* expenseFromMenu(AppContext& context, ReportHooks hooks)
{
    return makeExpenseReport(context, std::move(hooks), true);
}

QWidget* incomeFromMenu(AppContext& context, ReportHooks hooks)
{
    return makeIncomeReport(context, std::move(hooks), true);
}

// SalesReport, ItemSaleReport and LossProfit are left out because makeReportScreen builds them
// before it looks at the hash. An entry added here for one of them would never be used from the
// menu.
const std::pair<ReportTarget, MakePage> kMenuPages[] = {
    {ReportTarget::SalesReturnReport, page<ReturnReportScreen, ReturnReportScreen::Kind::Sales>},
    {ReportTarget::PurchaseReport, page<PurchaseReportScreen>},
    {ReportTarget::PurchaseReturnReport, page<ReturnReportScreen, ReturnReportScreen::Kind::Purchases>},
    {ReportTarget::DueReport, page<DueReportScreen>},
    {ReportTarget::DayBook, page<DayBookReport>},
    {ReportTarget::AllTransaction, page<AllTransactionReport>},
    {ReportTarget::BillWiseProfit, page<BillWiseProfitScreen>},
    {ReportTarget::Cashflow, page<CashflowScreen>},
    {ReportTarget::BalanceSheet, page<BalanceSheetScreen>},
    {ReportTarget::TaxReport, page<TaxReportScreen>},
    {ReportTarget::IncomeReport, incomeFromMenu},
    {ReportTarget::IncomeCategoryReport, page<IncomeCategoryReport>},
    {ReportTarget::ExpenseReport, expenseFromMenu},
    {ReportTarget::ProductSaleHistory, page<ProductHistoryReportList, ProductHistoryKind::Sale>},
    {ReportTarget::ProductPurchaseHistory, page<ProductHistoryReportList, ProductHistoryKind::Purchase>},
    {ReportTarget::PartyWiseProfit, page<PartyWiseProfitScreen>},
    {ReportTarget::TopFiveCustomer, page<TopFivePartyScreen, TopFivePartyScreen::Kind::Customers>},
    {ReportTarget::TopFiveSupplier, page<TopFivePartyScreen, TopFivePartyScreen::Kind::Suppliers>},
    {ReportTarget::ComboReport, page<ComboReportScreen>},
    {ReportTarget::ExpiredList, page<ExpiryReportScreen>},
    {ReportTarget::TopFiveProduct, page<TopFiveProductScreen>},
    {ReportTarget::ProductWiseProfitLoss, page<ProductWiseProfitScreen>},
    {ReportTarget::ItemPurchaseReport, page<ItemPurchaseReport>},
};

} // namespace

QWidget* makeReports(AppContext& context, ReportHooks hooks)
{
    return new Reports(context, std::move(hooks));
}

QWidget* makeLossProfit(AppContext& context, ReportHooks hooks)
{
    return new LossProfitScreen(context, std::move(hooks));
}

QWidget* makeExpenseReport(AppContext& context, ReportHooks hooks, bool isReport)
{
    return new ExpenseReport(context, std::move(hooks), isReport);
}

QWidget* makeIncomeReport(AppContext& context, ReportHooks hooks, bool isReport)
{
    return new IncomeReport(context, std::move(hooks), isReport);
}

void addReportScreens(QHash<ReportTarget, std::function<QWidget*()>>& screens, AppContext& context,
                      std::function<ReportHooks()> hooksFor)
{
    // The factories keep a pointer to the context and their own copy of hooksFor, so the context
    // must outlive the hash and its copies. An entry already stored under one of these targets is
    // replaced, so a caller that wants its own page there has to store it after this call.
    AppContext* ctx = &context;
    for (const auto& [target, make] : kMenuPages)
        screens[target] = [ctx, hooksFor, make] { return make(*ctx, hooksFor()); };
}

} // namespace orvella::reports
