/*
 * Searches and sums expenses and builds the expense report as a PDF and as a sheet. Both documents
 * begin with the same titles, gain one row per expense in list order and take their total from the
 * same sum, then go to the shared entry report code for layout. They differ in how they write
 * missing values and amounts.
 */
#include "reports/logic/expense_report.h"

#include "core/documents/format/number_format.h"
#include "core/report/entry_report_document.h"
#include "core/report/matching_indexes.h"
#include "core/report/report_list_export.h"

namespace orvella::reports {

namespace {

double amountOf(const cash_bank::Expense& expense)
{
    return expense.amount ? expense.amount->toDouble() : 0.0;
}

entry_report::Document expenseDocument()
{
    entry_report::Document document;
    document.title = QStringLiteral("Expense Report");
    document.purposeHeader = QStringLiteral("Expense For");
    return document;
}

} // namespace

QList<qsizetype> searchExpenses(const QList<cash_bank::Expense>& expenses, const QString& query)
{
    // An expense without a purpose is compared as an empty text, so only an empty query finds it.
    return matchingIndexes(expenses, query, [&](const cash_bank::Expense& expense) {
        return expense.expanseFor.value_or(QString()).toLower().contains(query);
    });
}

double expenseTotal(const QList<cash_bank::Expense>& expenses)
{
    double total = 0;
    for (const cash_bank::Expense& expense : expenses)
        total += amountOf(expense);
    return total;
}

ReportPdfSpec expenseReportPdfSpec(const QList<cash_bank::Expense>& expenses, const ReportPeriod& period)
{
    entry_report::Document document = expenseDocument();
    document.rows.reserve(std::size_t(expenses.size()));
    // strictDate throws on an absent or unreadable date, so a single bad expense stops the whole
    // document instead of leaving a gap in it.
    for (const cash_bank::Expense& e : expenses) {
        // A missing amount or category name has no rule of its own: the cell stays empty.
        document.rows.push_back({entry_report::strictDate(e.expenseDate), textOrNa(e.expanseFor),
                                 e.category ? e.category->categoryName.value_or(QString()) : QStringLiteral("n/a"),
                                 e.amount ? e.amount->toString() : QString()});
    }
    // Summed from the unrounded amounts, not from the printed cells.
    document.total = expenseTotal(expenses);
    return entry_report::pdfSpec(document, period);
}

ReportSheetSpec expenseReportSheetSpec(const QList<cash_bank::Expense>& expenses, const ReportPeriod& period,
                                       const QDateTime& now)
{
    entry_report::Document document = expenseDocument();
    for (const cash_bank::Expense& e : expenses) {
        // Here a category without a name reads "n/a" just like no category, and a missing amount
        // is written "0.00"; the PDF leaves both of those cells empty. Amounts are rounded per row
        // but not in the total: three of 1.004 show as 1.00 each, while the total passed on is
        // 3.012.
        const bool named = e.category && e.category->categoryName;
        document.rows.push_back({entry_report::strictDate(e.expenseDate), textOrNa(e.expanseFor),
                                 named ? *e.category->categoryName : QStringLiteral("n/a"), toFixed2(amountOf(e))});
    }
    document.total = expenseTotal(expenses);
    return entry_report::sheetSpec(document, period, now);
}

} // namespace orvella::reports
