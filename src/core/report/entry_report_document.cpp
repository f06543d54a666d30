/*
 * Turns one entry list into two layout values, one for the PDF and one for the worksheet, and
 * saves or draws nothing itself. Both number the rows in list order and use the same five columns,
 * so titles, row texts and totals have to change together. The PDF value carries the period
 * unresolved; the sheet value holds finished text and so needs the current time.
 */
#include "core/report/entry_report_document.h"

#include "core/documents/format/number_format.h"
#include "core/documents/format/server_date.h"
#include "core/period/pdf_date_range.h"
#include "core/period/request_date.h"

#include <stdexcept>

namespace orvella::entry_report {

ReportPdfSpec pdfSpec(const Document& document, const ReportPeriod& period)
{
    ReportPdfSpec spec;
    spec.title = document.title;
    spec.periodLine = PeriodLine::PeriodKey;
    spec.period = period;
    const auto c = ReportAlign::Centre;
    spec.columns = {{QStringLiteral("SL"), 1, c},
                    {QStringLiteral("Date"), 3, c},
                    {document.purposeHeader, 4, c},
                    {QStringLiteral("Category"), 4, c},
                    {QStringLiteral("Amount"), 2, c}};
    spec.rows.reserve(document.rows.size());
    int position = 0;
    for (const DocumentRow& row : document.rows)
        spec.rows.push_back({QString::number(++position), row.date, row.purpose, row.category, row.amount});
    // Each cell has its own flex, which replaces its column's share: 1, 3, 4, 4, 2 becomes 2, 2,
    // 4, 4, 2. Both add up to 14, so the last three cells still line up with the table while the
    // label gets double width.
    spec.totals = {{QStringLiteral("Total"), 2}, {QString(), 2}, {QString(), 4}, {QString(), 4},
                   {toFixed2(document.total), 2}};
    return spec;
}

ReportSheetSpec sheetSpec(const Document& document, const ReportPeriod& period, const QDateTime& now)
{
    const PdfDateRange range = getPdfDateRangeForSelectedTime(period.key, period.start, period.end, now);
    ReportSheetSpec sheet;
    sheet.sheetName = document.title;
    sheet.title = document.title;
    sheet.periodRow = QStringLiteral("Duration: ") + range.from + QStringLiteral(" to ") + range.to;
    sheet.header = {QStringLiteral("SL"), QStringLiteral("Date"), document.purposeHeader, QStringLiteral("Category"),
                    QStringLiteral("Amount")};
    int position = 0;
    for (const DocumentRow& row : document.rows)
        sheet.rows.push_back({QString::number(++position), row.date, row.purpose, row.category, row.amount});
    sheet.totals = {QStringLiteral("Total"), QString(), QString(), QString(), toFixed2(document.total)};
    return sheet;
}

QString strictDate(const std::optional<QString>& text)
{
    // An empty result covers absent and unreadable text alike; the error prints an absent one as
    // "null".
    const std::optional<QDateTime> date = parseServerDate(text);
    if (!date)
        throw std::runtime_error(QStringLiteral("FormatException: Invalid date format (%1)")
                                     .arg(text.value_or(QStringLiteral("null")))
                                     .toStdString());
    return documentDate(date->date());
}

} // namespace orvella::entry_report
