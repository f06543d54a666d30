#include "core/report/report_sheet.h"

#include "core/documents/xlsx/workbook.h"

namespace orvella {

void writeReportWorkbook(xlsx::Workbook& workbook, const ReportSheetSpec& spec, const QString& companyName)
{
    // The report's sheet is the workbook's only one, so it is the sheet the file opens on.
    xlsx::Worksheet& sheet = workbook.addSheet(spec.sheetName);
    std::optional<xlsx::CellStyle> bold;
    if (spec.boldHeaderAndTotals)
        bold = xlsx::CellStyle{.bold = true};
    sheet.appendTextRow({companyName});
    sheet.appendTextRow({spec.title});
    if (spec.periodRow)
        sheet.appendTextRow({*spec.periodRow});
    sheet.appendTextRow(spec.header, bold);
    for (const QStringList& row : spec.rows)
        sheet.appendTextRow(row);
    if (!spec.totals.isEmpty())
        sheet.appendTextRow(spec.totals, bold);
}

} // namespace orvella
