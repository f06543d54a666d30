#pragma once

#include "cash_bank/logic/entries/entry_records.h"
#include "core/report/report_document.h"
#include "core/report/report_sheet.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The income report's figures and its two documents: the PDF of the period's whole list, the
// spreadsheet of the entries on screen.
namespace orvella::reports {

// The entries whose purpose or category name, lower-cased, contains query (already trimmed);
// every entry for an empty query. Indexes into incomes, in order.
QList<qsizetype> searchIncomes(const QList<cash_bank::Income>& incomes, const QString& query);

// The three cards: the total, the count and the average (0 without entries).
struct IncomeFigures
{
    double total = 0;
    qsizetype count = 0;
    double average = 0;
};
IncomeFigures incomeFigures(const QList<cash_bank::Income>& incomes);

// "Income Report": SL, Date, Income For, Category, Amount (1 : 3 : 4 : 4 : 2, centred), the
// amount as sent, the total with two decimals, the period line "<from> TO <to>". The category
// cell is "n/a" without a category or its name. Throws std::runtime_error for an entry whose
// date is absent or no date.
ReportPdfSpec incomeReportPdfSpec(const QList<cash_bank::Income>& incomes, const ReportPeriod& period);

// The sheet "Income Report": "Duration: <from> to <to>", amounts with two decimals. Throws
// like the PDF.
ReportSheetSpec incomeReportSheetSpec(const QList<cash_bank::Income>& incomes, const ReportPeriod& period,
                                      const QDateTime& now);

} // namespace orvella::reports
