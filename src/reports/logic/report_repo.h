#pragma once

#include "core/period/filter_model.h"
#include "reports/logic/balance_sheet.h"
#include "reports/logic/cashflow_report.h"
#include "reports/logic/loss_profit_model.h"
#include "reports/logic/tax_report.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvella {
class ClientSession;
}

namespace orvella::reports {

// The server's "/reports/..." resources. Holds nothing; each call makes its own read client.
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
    static QString lossProfitUrl(const FilterModel& filter);

    static constexpr char kLossProfitError[] = "Error fetching loss profit: ";
    static constexpr char kLossProfitFailed[] = "Failed to fetch loss profit: ";

    // GET "/reports/cashflow" with the period query of the key; the whole answer is the
    // report. A status other than 200 reads "Failed to fetch cashflow: <status> - <body>";
    // every failure is raised as ApiError("Error fetching cashflow: " + the failure's text).
    QCoro::Task<CashflowModel> getCashflow(ClientSession& session, FilterModel filter) const;
    static QString cashflowUrl(const FilterModel& filter);

    static constexpr char kCashflowError[] = "Error fetching cashflow: ";
    static constexpr char kCashflowFailed[] = "Failed to fetch cashflow: ";

    // GET "/reports/tax" with the period query of the key; the whole answer is the report.
    // "Failed to fetch tax report details: <status> - <body>" for a status other than 200;
    // every failure is raised as ApiError("Error fetching tax report: " + the failure's text).
    QCoro::Task<TaxReportModel> getTaxReport(ClientSession& session, FilterModel filter) const;
    static QString taxReportUrl(const FilterModel& filter);

    static constexpr char kTaxReportError[] = "Error fetching tax report: ";
    static constexpr char kTaxReportFailed[] = "Failed to fetch tax report details: ";

    // GET "/reports/balance-sheet" with the period query of the key; the whole answer is the
    // report. "Failed to fetch balance sheet details: <status> - <body>" for a status other
    // than 200; every failure is raised as ApiError("Error fetching balance sheet: " + the
    // failure's text).
    QCoro::Task<BalanceSheetModel> getBalanceSheet(ClientSession& session, FilterModel filter) const;
    static QString balanceSheetUrl(const FilterModel& filter);

    static constexpr char kBalanceSheetError[] = "Error fetching balance sheet: ";
    static constexpr char kBalanceSheetFailed[] = "Failed to fetch balance sheet details: ";
};

const ReportRepo& reportRepo();

} // namespace orvella::reports
