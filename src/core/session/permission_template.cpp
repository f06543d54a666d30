/*
 * Holds the constant table of permission modules and answers questions about it. A row stores its
 * actions as bits, and bit n stands for entry n of kActions. Its label is a pointer to a getter of
 * the message class, called only when label() is asked, so the table itself depends on no
 * language. rows() and find() hand out views into the table, which stay valid while the program
 * runs.
 */
#include "core/session/permission_template.h"

#include "core/l10n/s.h"

#include <algorithm>

namespace orvella::permission_template {

namespace {

// The four bits give 1 + 2 + 4 + 8 = 15. Price (16) is left out, so a row that offers all five
// actions spells them out and holds 31.
constexpr quint8 kAll4 = Read | Create | Update | Delete;

// Rows 8 and 16 share "Expired Products", 18 and 19 "Income", 24 and 56 "Profit & Loss".
constexpr std::array<Row, 75> kRows { {
    { "dashboard", &S::dashboard, Read },
    { "sales", &S::sales, kAll4 },
    { "inventory", &S::inventory, Read | Create },
    { "sale-returns", &S::saleReturn, Read | Create | Price },
    { "purchases", &S::purchase, Read | Create | Update | Delete | Price },
    { "purchase-returns", &S::purchaseReturns, Read | Create | Price },
    { "products", &S::products, Read | Create | Update | Delete | Price },
    { "products-expired", &S::expiredProduct, Read },
    { "barcodes", &S::barcodes, Read | Create },
    { "bulk-uploads", &S::bulkUploads, Read | Create },
    { "categories", &S::categories, kAll4 },
    { "brands", &S::brands, kAll4 },
    { "units", &S::units, kAll4 },
    { "product-models", &S::productModels, kAll4 },
    { "stocks", &S::stocks, Read | Price },
    { "expired-products", &S::expiredProduct, Read },
    { "parties", &S::parties, kAll4 },
    { "incomes", &S::income, kAll4 },
    { "income-categories", &S::incomes, kAll4 },
    { "expenses", &S::expense, kAll4 },
    { "expense-categories", &S::expenseCat, kAll4 },
    { "vats", &S::vat, kAll4 },
    { "dues", &S::dues, Read },
    { "loss-profits", &S::profitAndLoss, Read },
    { "payment-types", &S::paymentTypes, kAll4 },
    { "roles", &S::roles, kAll4 },
    { "department", &S::department, kAll4 },
    { "designations", &S::designation, kAll4 },
    { "shifts", &S::shift, kAll4 },
    { "employees", &S::employee, kAll4 },
    { "leave-types", &S::leaveType, kAll4 },
    { "leaves", &S::leave, kAll4 },
    { "holidays", &S::holiday, kAll4 },
    { "attendances", &S::attendance, kAll4 },
    { "payrolls", &S::payroll, kAll4 },
    { "attendance-reports", &S::attendanceReport, Read },
    { "payroll-reports", &S::payrollReports, Read },
    { "leave-reports", &S::leaveReports, Read },
    { "warehouses", &S::warehouse, kAll4 },
    { "transfers", &S::transfer, kAll4 },
    { "racks", &S::racks, kAll4 },
    { "shelfs", &S::shelves, kAll4 },
    { "manage-settings", &S::manageSetting, Read | Update },
    { "download-apk", &S::downloadApk, Read },
    { "sale-reports", &S::salesReport, Read },
    { "sale-return-reports", &S::salesReturnReport, Read },
    { "purchase-reports", &S::purchaseReport, Read },
    { "purchase-return-reports", &S::purchaseReturnReport, Read },
    { "vat-reports", &S::vatReports, Read },
    { "income-reports", &S::incomeReport, Read },
    { "expense-reports", &S::expenseReport, Read },
    { "loss-profits-details", &S::profitAndLossDetailsReport, Read },
    { "stock-reports", &S::stockReport, Read },
    { "due-reports", &S::dueReport, Read },
    { "supplier-due-reports", &S::supplierDue, Read },
    { "loss-profit-reports", &S::profitAndLoss, Read },
    { "transaction-history-reports", &S::transactionsHistoryReport, Read },
    { "expired-product-reports", &S::expireProductReports, Read },
    { "day-book-reports", &S::dayBook, Read },
    { "bill-wise-profit", &S::billWiseProfit, Read },
    { "cashflow", &S::cashFlow, Read },
    { "balance-sheet", &S::balanceSheet, Read },
    { "tax-report", &S::taxReport, Read },
    { "customer-ledger", &S::customerLedger, Read },
    { "supplier-ledger", &S::supplierLedger, Read },
    { "parity-wise-profit", &S::partyWiseProfit, Read },
    { "top-5-customer", &S::top5Customer, Read },
    { "top-5-supplier", &S::top5Supplier, Read },
    { "combo-report", &S::comboReport, Read },
    { "top-5-product", &S::top5Product, Read },
    { "product-wise-profit-loss", &S::productWiseProfitAndLoss, Read },
    { "product-purchase-report", &S::productPurchaseReport, Read },
    { "product-sales-report", &S::productSalesReport, Read },
    { "product-purchase-history", &S::productPurchaseHistory, Read },
    { "product-sale-history", &S::productSaleHistory, Read },
} };

} // namespace

// The "stocks" row holds Read | Price = 1 + 16 = 17, so columns 0 and 4 pass and the result is
// "read", "price".
QStringList Row::actionKeys() const
{
    QStringList keys;
    // Walking the columns fixes the order of the keys, however the flags were combined. has()
    // rejects an index of 5 or more, so a sixth entry in kActions would be skipped until that
    // bound is raised too.
    for (int i = 0; i < int(kActions.size()); ++i) {
        if (has(i))
            keys.append(QString::fromLatin1(kActions[std::size_t(i)]));
    }
    return keys;
}

// The table's size is written out as 75. Raising it without adding a row would leave a last row
// with a null module and a null label getter, which label() would then call through.
std::span<const Row> rows()
{
    return kRows;
}

const Row* find(const QString& module)
{
    // The comparison is exact and case-sensitive, so "Sales" finds nothing. Module keys are unique
    // in the table, which makes the first match the only one.
    const auto it = std::find_if(kRows.begin(), kRows.end(),
        [&module](const Row& row) { return module == QLatin1StringView(row.module); });
    // The result points into the table and is not the caller's to delete. Modules without a row,
    // such as "branches", give nullptr.
    return it == kRows.end() ? nullptr : &*it;
}

// Labels are for display only: several rows share one, so a row cannot be found again by its
// label. The text is looked up at each call and not kept.
QString label(const Row& row)
{
    const S* s = S::maybeCurrent();
    return s ? (s->*row.label)() : row.moduleKey();
}

} // namespace orvella::permission_template
