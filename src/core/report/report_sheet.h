#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace orvella::xlsx {
class Workbook;
}

namespace orvella {

// The report spreadsheet frame: the report goes on the workbook's one sheet (so the file opens
// on it), every cell a text cell, top to bottom: the business name, the
// title, the period row (when the report has one), the column titles, one row per record and
// the totals row; no blank rows. Only bold is styled, and only on the column titles and the
// totals row when asked. A report's exporter fills one from its records:
//
//   ReportSheetSpec sheet{"Sales Report", "Sales Report"};
//   sheet.periodRow = "Duration: " + from + " to " + to;
//   sheet.header = {"Reference", "Total"};
//   sheet.rows.push_back({s.invoice, toFixed2(s.total)});
//   sheet.totals = {"Total", toFixed2(sum)};
//   exportReportExcel(services, sheet, business, "Sales_Report", "Report Generated", ...);
struct ReportSheetSpec
{
    QString sheetName;
    QString title;
    // The third row; none for a report without a period.
    std::optional<QString> periodRow;
    QStringList header;
    std::vector<QStringList> rows;
    // Empty: no totals row.
    QStringList totals;
    bool boldHeaderAndTotals = false;
};

// Writes the report's sheet into a new workbook; companyName is the first row's text.
void writeReportWorkbook(xlsx::Workbook& workbook, const ReportSheetSpec& spec, const QString& companyName);

} // namespace orvella
