#pragma once

#include "core/report/report_document.h"
#include "core/report/report_sheet.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

// The documents of an entry list (the income and the expense reports): SL, Date, the purpose,
// Category and Amount, numbered from 1, with the total under them. The report gives the texts
// of each row; the numbering, the columns and the totals are laid out here.
namespace orvella::entry_report {

// One entry's cells as the document prints them.
struct DocumentRow
{
    QString date;
    QString purpose;
    QString category;
    QString amount;
};

// What both documents of a list hold: the title ("Expense Report"), the purpose column's title
// ("Expense For"), the rows and the sum of the amounts.
struct Document
{
    QString title;
    QString purposeHeader;
    std::vector<DocumentRow> rows;
    double total = 0;
};

// The PDF: the columns 1 : 3 : 4 : 4 : 2, centred, the period line "<from> TO <to>" and the
// total with two decimals.
ReportPdfSpec pdfSpec(const Document& document, const ReportPeriod& period);
// The sheet named after the title: "Duration: <from> to <to>" and the total with two decimals.
ReportSheetSpec sheetSpec(const Document& document, const ReportPeriod& period, const QDateTime& now);

// The document date of a server date; throws std::runtime_error ("FormatException: Invalid
// date format (<text>)") when it is absent or no date.
QString strictDate(const std::optional<QString>& text);

} // namespace orvella::entry_report
