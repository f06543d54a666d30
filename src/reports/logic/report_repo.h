#pragma once

#include "core/period/filter_model.h"
#include "core/runtime/core_fwd.h"
#include "reports/logic/bill_wise_profit_report.h"
#include "reports/logic/balance_sheet.h"
#include "reports/logic/cashflow_report.h"
#include "reports/logic/loss_profit_model.h"
#include "reports/logic/product_history_model.h"
#include "reports/logic/tax_report.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvella::reports {

// The server's "/reports/..." resources. Holds nothing; each call makes its own read client.
// Each report is read the same way: GET with the period query through the read client; another
// status than 200 fails as "<failed><status> - <body>", and every failure on the way is raised
// as ApiError("<error>" + the failure's text).
class ReportRepo final
{
public:
    // GET "/reports/loss-profit" with the period query of the key. The report is the answer's
    // "data" when that is present and not null, else the answer itself. Every failure (a
    // status other than 200: "Failed to fetch loss profit: <status> - <body>"; a null answer:
    // "Response is null"; a body that does not read) is raised as
    // ApiError("Error fetching loss profit: " + the failure's text), so a refused answer reads
    // "Exception: Error fetching loss profit: Exception: Failed to fetch loss profit: ...".
    QCoro::Task<LossProfitModel> getLossProfit(ClientSession& session, FilterModel filter) const;

    // GET "/reports/cashflow" with the period query of the key; the whole answer is the
    // report. A status other than 200 reads "Failed to fetch cashflow: <status> - <body>";
    // every failure is raised as ApiError("Error fetching cashflow: " + the failure's text).
    QCoro::Task<CashflowModel> getCashflow(ClientSession& session, FilterModel filter) const;

    // GET "/reports/tax" with the period query of the key; the whole answer is the report.
    // "Failed to fetch tax report details: <status> - <body>" for a status other than 200;
    // every failure is raised as ApiError("Error fetching tax report: " + the failure's text).
    QCoro::Task<TaxReportModel> getTaxReport(ClientSession& session, FilterModel filter) const;

    // GET "/reports/bill-wise-profit" with the period query of the key; the whole answer is
    // the report. "Failed to fetch bill-wise profit report: <status> - <body>" for a status
    // other than 200; every failure is raised as
    // ApiError("Error fetching bill-wise profit report: " + the failure's text).
    QCoro::Task<bill_wise::BillWiseLossProfitReportModel> getBillWiseLossProfitReport(ClientSession& session,
                                                                                       FilterModel filter) const;

    // GET "/reports/product-sale-history" with the period query; the whole answer is the list
    // that the sale and the purchase history lists show. "Failed to fetch product sale history:
    // <status> - <body>" for a status other than 200; every failure is raised as
    // ApiError("Error fetching product sale history: " + the failure's text).
    QCoro::Task<ProductHistoryListModel> getProductSaleHistoryReport(ClientSession& session, FilterModel filter) const;

    // GET "/reports/product-sale-history/<product id>" with the period query: the product's sale
    // invoice lines. Failures read as above with "product sale history details".
    QCoro::Task<ProductHistoryDetailsModel> getProductSaleHistoryReportDetails(ClientSession& session, FilterModel filter,
                                                                               qint64 productId) const;

    // GET "/reports/product-purchase-history/<product id>" with the period query: the product's
    // purchase invoice lines. Failures read as above with "product purchase history details".
    QCoro::Task<ProductHistoryDetailsModel> getProductPurchaseHistoryReportDetails(ClientSession& session,
                                                                                   FilterModel filter,
                                                                                   qint64 productId) const;

    // GET "/reports/balance-sheet" with the period query of the key; the whole answer is the
    // report. "Failed to fetch balance sheet details: <status> - <body>" for a status other
    // than 200; every failure is raised as ApiError("Error fetching balance sheet: " + the
    // failure's text).
    QCoro::Task<BalanceSheetModel> getBalanceSheet(ClientSession& session, FilterModel filter) const;
};

const ReportRepo& reportRepo();

} // namespace orvella::reports
