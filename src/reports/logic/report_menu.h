#pragma once

#include "core/runtime/core_fwd.h"

#include <QList>
#include <QString>

#include <functional>

// The entries of the reports menu and what the menu shows of them for a user's rights, a
// search and a chosen section. No widgets.
namespace orvella::reports {

enum class ReportSection { Transactions, Party, Product };

// The screen an entry opens, one per entry (the two ledgers are one screen with a party kind,
// the stock report the stock list with its report flag on).
enum class ReportTarget {
    SalesReport,
    SalesReturnReport,
    PurchaseReport,
    PurchaseReturnReport,
    DueReport,
    DayBook,
    AllTransaction,
    BillWiseProfit,
    LossProfit,
    Cashflow,
    BalanceSheet,
    TaxReport,
    AttendanceReports,
    PayrollReports,
    LeaveReports,
    IncomeReport,
    IncomeCategoryReport,
    ExpenseReport,
    ProductSaleHistory,
    ProductPurchaseHistory,
    CustomerLedger,
    SupplierLedger,
    PartyWiseProfit,
    TopFiveCustomer,
    TopFiveSupplier,
    StockReport,
    ComboReport,
    LowStock,
    ExpiredList,
    TopFiveProduct,
    ProductWiseProfitLoss,
    ItemPurchaseReport,
    ItemSaleReport,
};

struct ReportEntry
{
    QString title;
    ReportSection section;
    QString right;
    ReportTarget target;
};

// The 33 entries in display order, titled in the language of s.
QList<ReportEntry> reportEntries(const S& s);

// The section keys of the chips: "all", "transactions", "party", "product".
QString sectionKey(ReportSection section);

// What the menu shows for one state of its rights, search text and chip.
struct ReportMenuView
{
    QList<ReportEntry> visible; // every entry the user may open, in order
    QList<ReportEntry> transactions;
    QList<ReportEntry> party;
    QList<ReportEntry> product;
    // Search mode (the search text, trimmed, is not empty): the visible entries of the chosen
    // section ("all": any) whose lower-cased title holds the lower-cased, trimmed text.
    bool searching = false;
    QList<ReportEntry> matches;

    const QList<ReportEntry>& section(ReportSection section) const;
};

ReportMenuView reportMenuView(const QList<ReportEntry>& entries, const std::function<bool(const QString&)>& hasRight,
                              const QString& searchQuery, const QString& selectedSection);

// "Found <n> reports matching "<query as typed>"" and "No reports found matching "<query>"".
QString foundLine(int count, const QString& searchQuery);
QString noneFoundLine(const QString& searchQuery);

} // namespace orvella::reports
