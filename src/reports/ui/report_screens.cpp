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
#include "reports/ui/item_sale_report.h"
#include "reports/ui/loss_profit_screen.h"
#include "reports/ui/purchase_report_screen.h"
#include "reports/ui/reports_menu.h"
#include "reports/ui/return_report_screen.h"
#include "reports/ui/sales_report_screen.h"
#include "reports/ui/tax_report_screen.h"
#include "reports/ui/top_five_party_screen.h"
#include "reports/ui/top_five_product_screen.h"
#include "reports/ui/product_wise_profit_screen.h"
#include "reports/ui/party_wise_profit_screen.h"
#include "reports/ui/product_history_list_screen.h"
#include "reports/ui/balance_sheet_screen.h"

namespace orvella::reports {

QWidget* makeReports(AppContext& context, ReportHooks hooks)
{
    return new Reports(context, std::move(hooks));
}

QWidget* makeSalesReport(AppContext& context, ReportHooks hooks)
{
    return new SalesReportScreen(context, std::move(hooks));
}

QWidget* makeItemSaleReport(AppContext& context, ReportHooks hooks)
{
    return new ItemSaleReport(context, std::move(hooks));
}

QWidget* makeLossProfit(AppContext& context, ReportHooks hooks)
{
    return new LossProfitScreen(context, std::move(hooks));
}

QWidget* makePurchaseReport(AppContext& context, ReportHooks hooks)
{
    return new PurchaseReportScreen(context, std::move(hooks));
}

QWidget* makeItemPurchaseReport(AppContext& context, ReportHooks hooks)
{
    return new ItemPurchaseReport(context, std::move(hooks));
}

QWidget* makeSalesReturnReport(AppContext& context, ReportHooks hooks)
{
    return new ReturnReportScreen(context, ReturnReportScreen::Kind::Sales, std::move(hooks));
}

QWidget* makePurchaseReturnReport(AppContext& context, ReportHooks hooks)
{
    return new ReturnReportScreen(context, ReturnReportScreen::Kind::Purchases, std::move(hooks));
}

QWidget* makeAllTransactionReport(AppContext& context, ReportHooks hooks)
{
    return new AllTransactionReport(context, std::move(hooks));
}

QWidget* makeDayBookReport(AppContext& context, ReportHooks hooks)
{
    return new DayBookReport(context, std::move(hooks));
}

QWidget* makeTopFiveCustomer(AppContext& context, ReportHooks hooks)
{
    return new TopFivePartyScreen(context, TopFivePartyScreen::Kind::Customers, std::move(hooks));
}

QWidget* makeTopFiveSupplier(AppContext& context, ReportHooks hooks)
{
    return new TopFivePartyScreen(context, TopFivePartyScreen::Kind::Suppliers, std::move(hooks));
}

QWidget* makeTopFiveProduct(AppContext& context, ReportHooks hooks)
{
    return new TopFiveProductScreen(context, std::move(hooks));
}

QWidget* makeExpiryReport(AppContext& context, ReportHooks hooks)
{
    return new ExpiryReportScreen(context, std::move(hooks));
}

QWidget* makeComboReport(AppContext& context, ReportHooks hooks)
{
    return new ComboReportScreen(context, std::move(hooks));
}

QWidget* makeDueReport(AppContext& context, ReportHooks hooks)
{
    return new DueReportScreen(context, std::move(hooks));
}

QWidget* makeExpenseReport(AppContext& context, ReportHooks hooks, bool isReport)
{
    return new ExpenseReport(context, std::move(hooks), isReport);
}

QWidget* makeIncomeReport(AppContext& context, ReportHooks hooks, bool isReport)
{
    return new IncomeReport(context, std::move(hooks), isReport);
}

QWidget* makeIncomeCategoryReport(AppContext& context, ReportHooks hooks)
{
    return new IncomeCategoryReport(context, std::move(hooks));
}

QWidget* makeCashflow(AppContext& context, ReportHooks hooks)
{
    return new CashflowScreen(context, std::move(hooks));
}

QWidget* makeTaxReport(AppContext& context, ReportHooks hooks)
{
    return new TaxReportScreen(context, std::move(hooks));
}

QWidget* makeBillWiseProfit(AppContext& context, ReportHooks hooks)
{
    return new BillWiseProfitScreen(context, std::move(hooks));
}

QWidget* makeProductWiseProfit(AppContext& context, ReportHooks hooks)
{
    return new ProductWiseProfitScreen(context, std::move(hooks));
}

QWidget* makePartyWiseProfit(AppContext& context, ReportHooks hooks)
{
    return new PartyWiseProfitScreen(context, std::move(hooks));
}

QWidget* makeProductSaleHistory(AppContext& context, ReportHooks hooks)
{
    return new ProductHistoryReportList(context, ProductHistoryKind::Sale, std::move(hooks));
}

QWidget* makeProductPurchaseHistory(AppContext& context, ReportHooks hooks)
{
    return new ProductHistoryReportList(context, ProductHistoryKind::Purchase, std::move(hooks));
}

QWidget* makeBalanceSheet(AppContext& context, ReportHooks hooks)
{
    return new BalanceSheetScreen(context, std::move(hooks));
}

} // namespace orvella::reports
