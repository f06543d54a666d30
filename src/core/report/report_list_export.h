#pragma once

#include "core/documents/document_services.h"
#include "core/report/report_document.h"
#include "core/report/report_sheet.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

// The steps the list reports' documents share: their cell texts and the exports that make a
// document first and report a failure to make it.
namespace orvella {

// The text, or "n/a" when it is missing.
QString textOrNa(const std::optional<QString>& text);
// A server date as the documents write it: the text as sent when it is no date, "n/a" when
// missing.
QString documentDateCell(const std::optional<QString>& text);
// A server date as a sheet writes it. Throws std::runtime_error
// "FormatException: Invalid date format (<text, or null>)" when it is missing or no date.
QString strictDocumentDate(const std::optional<QString>& text);
// The sheet's period row: "Duration: <from> to <to>", a missing date left empty.
QString durationRow(const std::optional<QDateTime>& from, const std::optional<QDateTime>& to);

// A report's PDF under title, its period line from the screen's dates; the header and body
// keep the frame's gaps.
ReportPdfSpec datedReportPdf(const QString& title, PeriodLine periodLine, const std::optional<QDateTime>& from,
                             const std::optional<QDateTime>& to);

// A list's PDF under title without a period line: the body 16 under the header, cells 8 in.
ReportPdfSpec undatedReportPdf(const QString& title);

// Runs make for a report's PDF layout: a failure shows "Error: <error>" and logs "Error during
// PDF generation: <error>", and gives nothing.
std::optional<ReportPdfSpec> reportSpecOrError(const DocumentServices& services,
                                               const std::function<ReportPdfSpec()>& make);
// The same for a sheet, logging "Excel Generation Error: <error>".
std::optional<ReportSheetSpec> sheetSpecOrError(const DocumentServices& services,
                                                const std::function<ReportSheetSpec()>& make);

// The PDF that make lays out, saved under the reports' file word; nothing when make fails.
QCoro::Task<void> exportMadeReportPdf(DocumentServices services, QPointer<QObject> caller,
                                      std::function<ReportPdfSpec()> make, ReportBusiness business);
// The workbook that make lays out, saved as "<company>_<fileTitle>_<ms>.xlsx" with "Report
// Generated"; a failure logs "Excel Generation Error: <error>". Gives the file written, or
// nothing.
std::optional<QString> exportMadeReportExcel(const DocumentServices& services, const std::function<ReportSheetSpec()>& make,
                                             const ReportBusiness& business, const QString& fileTitle);

} // namespace orvella
