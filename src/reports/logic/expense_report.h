#pragma once

#include "cash_bank/logic/entries/entry_records.h"
#include "core/report/report_document.h"
#include "core/report/report_sheet.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The expense report's figures and its two documents, pure functions of the period's whole
// list (never the searched part), the screen's period and the moment of the export.
namespace orvella::reports {

// The expenses whose "expanseFor", lower-cased, contains query (already trimmed and
// lower-cased); every expense for an empty query. Indexes into expenses, in order.
QList<qsizetype> searchExpenses(const QList<cash_bank::Expense>& expenses, const QString& query);
// The sum of the amounts (a missing amount counts 0).
double expenseTotal(const QList<cash_bank::Expense>& expenses);

// "Expense Report": SL, Date, Expense For, Category, Amount (1 : 3 : 4 : 4 : 2, centred), the
// amount as sent, the total with two decimals, the period line "<from> TO <to>". Throws
// std::runtime_error for an expense whose date is absent or no date.
ReportPdfSpec expenseReportPdfSpec(const QList<cash_bank::Expense>& expenses, const ReportPeriod& period);

// The sheet "Expense Report": "Duration: <from> to <to>", amounts with two decimals, "n/a" for a
// missing purpose or category name. Throws like the PDF.
ReportSheetSpec expenseReportSheetSpec(const QList<cash_bank::Expense>& expenses, const ReportPeriod& period,
                                       const QDateTime& now);

} // namespace orvella::reports
