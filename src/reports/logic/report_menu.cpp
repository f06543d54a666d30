/*
 * Holds the table of report entries and works out which of them the menu shows. The table goes
 * through the user's rights first, and both the section groups and the search results are drawn
 * from what remains, so a search cannot bring up an entry the user has no right to. The view is a
 * plain value computed afresh from its inputs; a change of rights, search text or chip calls for a
 * new one.
 */
#include "reports/logic/report_menu.h"

#include "core/l10n/s.h"

namespace orvella::reports {

// Titles are fetched when the list is made, so a change of language needs a new list. The order of
// the rows is the order on screen, within each section as well. Rights need not be unique: the
// stock and low stock reports share one, so granting it shows both.
QList<ReportEntry> reportEntries(const S& s)
{
    using T = ReportTarget;
    constexpr ReportSection tr = ReportSection::Transactions;
    constexpr ReportSection pa = ReportSection::Party;
    constexpr ReportSection pr = ReportSection::Product;
    // The right goes to the rights check exactly as spelled in the table, so a changed letter
    // there can hide the entry.
    auto e = [](QString title, ReportSection section, const char* right, ReportTarget target) {
        return ReportEntry{std::move(title), section, QString::fromLatin1(right), target};
    };
    return {
        e(s.salesReport(), tr, "sale-reports.read", T::SalesReport),
        e(s.salesReturnReport(), tr, "sale-return-reports.read", T::SalesReturnReport),
        e(s.purchaseReport(), tr, "purchase-reports.read", T::PurchaseReport),
        e(s.purchaseReturnReport(), tr, "purchase-return-reports.read", T::PurchaseReturnReport),
        e(s.dueReport(), tr, "due-reports.read", T::DueReport),
        e(s.dayBook(), tr, "day-book-reports.read", T::DayBook),
        e(s.allTransaction(), tr, "transaction-history-reports.read", T::AllTransaction),
        e(s.billWiseProfit(), tr, "bill-wise-profit.read", T::BillWiseProfit),
        e(s.profitAndLoss(), tr, "loss-profit-reports.read", T::LossProfit),
        e(s.cashFlow(), tr, "cashflow.read", T::Cashflow),
        e(s.balanceSheet(), tr, "balance-sheet.read", T::BalanceSheet),
        e(s.taxReport(), tr, "tax-report.read", T::TaxReport),
        e(s.attendance(), tr, "attendance-reports.read", T::AttendanceReports),
        e(s.payroll(), tr, "payroll-reports.read", T::PayrollReports),
        e(s.leave(), tr, "leave-reports.read", T::LeaveReports),
        e(s.income(), tr, "income-reports.read", T::IncomeReport),
        e(s.incomeCategories(), tr, "income-categories.read", T::IncomeCategoryReport),
        e(s.expense(), tr, "expense-reports.read", T::ExpenseReport),
        e(s.productSaleHistory(), tr, "product-sale-history.read", T::ProductSaleHistory),
        e(s.productPurchaseHistory(), tr, "product-purchase-history.read", T::ProductPurchaseHistory),
        e(s.customerLedger(), pa, "customer-ledger.read", T::CustomerLedger),
        e(s.supplierLedger(), pa, "supplier-ledger.read", T::SupplierLedger),
        e(s.partyWiseProfit(), pa, "parity-wise-profit.read", T::PartyWiseProfit),
        e(s.top5Customer(), pa, "top-5-customer.read", T::TopFiveCustomer),
        e(s.top5Supplier(), pa, "top-5-supplier.read", T::TopFiveSupplier),
        e(s.stockReport(), pr, "stock-reports.read", T::StockReport),
        e(s.comboReport(), pr, "combo-report.read", T::ComboReport),
        e(s.lowStockReport(), pr, "stock-reports.read", T::LowStock),
        e(s.expiredItemReport(), pr, "expired-product-reports.read", T::ExpiredList),
        e(s.top5Product(), pr, "top-5-product.read", T::TopFiveProduct),
        e(s.productWiseProfitAndLoss(), pr, "product-wise-profit-loss.read", T::ProductWiseProfitLoss),
        e(s.productWisePurchase(), pr, "product-purchase-report.read", T::ItemPurchaseReport),
        e(s.productWiseSale(), pr, "product-sales-report.read", T::ItemSaleReport),
    };
}

// These keys are compared with the chosen chip's key in reportMenuView, so both sides must use the
// same spelling. "all" is no section and is handled there.
QString sectionKey(ReportSection section)
{
    switch (section) {
    case ReportSection::Transactions:
        return QStringLiteral("transactions");
    case ReportSection::Party:
        return QStringLiteral("party");
    case ReportSection::Product:
        // Product leaves the switch to reach the return below, which gives the function a result
        // on every path. A new section without its own case would end up there too.
        break;
    }
    return QStringLiteral("product");
}

// Returns a reference into this view, so it must not outlive the view or be taken from a temporary
// one.
const QList<ReportEntry>& ReportMenuView::section(ReportSection which) const
{
    switch (which) {
    case ReportSection::Transactions:
        return transactions;
    case ReportSection::Party:
        return party;
    case ReportSection::Product:
        break;
    }
    return product;
}

ReportMenuView reportMenuView(const QList<ReportEntry>& entries, const std::function<bool(const QString&)>& hasRight,
                              const QString& searchQuery, const QString& selectedSection)
{
    ReportMenuView view;
    for (const ReportEntry& entry : entries) {
        // Comes before any list is filled; an entry refused here appears nowhere in the view.
        if (!hasRight(entry.right))
            continue;
        // An entry that passes lands in visible and in the one group of its section, so the three
        // groups together hold as many entries as visible.
        view.visible.append(entry);
        switch (entry.section) {
        case ReportSection::Transactions:
            view.transactions.append(entry);
            break;
        case ReportSection::Party:
            view.party.append(entry);
            break;
        case ReportSection::Product:
            view.product.append(entry);
            break;
        }
    }
    // Blanks alone do not start a search, and "  Tax " looks for "tax". Without a search matches
    // stays empty, as it does when nothing is found, so searching is what tells the two apart.
    const QString q = searchQuery.trimmed().toLower();
    view.searching = !q.isEmpty();
    if (view.searching) {
        // Any other value has to equal a section key; an unknown one matches no entry.
        const bool all = selectedSection == QLatin1StringView("all");
        // as_const keeps the loop from detaching the shared list, which would copy it needlessly.
        for (const ReportEntry& entry : std::as_const(view.visible)) {
            if ((all || sectionKey(entry.section) == selectedSection) && entry.title.toLower().contains(q))
                view.matches.append(entry);
        }
    }
    return view;
}

QString foundLine(int count, const QString& searchQuery)
{
    // The count goes in first and the typed text last, so a "%1" or "%2" in the text is left as
    // typed. A count of 3 and the text tax give: Found 3 reports matching "tax".
    return QStringLiteral("Found %1 reports matching \"%2\"").arg(count).arg(searchQuery);
}

QString noneFoundLine(const QString& searchQuery)
{
    // With a single replacement, place markers inside the typed text are not filled in either.
    return QStringLiteral("No reports found matching \"%1\"").arg(searchQuery);
}

} // namespace orvella::reports
