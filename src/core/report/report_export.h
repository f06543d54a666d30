#pragma once

#include "core/documents/document_services.h"
#include "core/report/report_document.h"
#include "core/report/report_sheet.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace orvella {

struct BusinessInformationModel;

// The business texts of the frame from the business record.
ReportBusiness reportBusiness(const BusinessInformationModel& business);

// What one report's exports say while they run and when they fail.
struct ReportExportTexts
{
    // The loading text while the document is made.
    QString status = QStringLiteral("Generating PDF");
    // The debug-log line written before the error's text.
    QString logLine = QStringLiteral("Error during PDF generation: ");
};

// The file number of the reports whose PDF is named by the word "report" alone
// ("Orvella-<company>-report.pdf").
inline constexpr char kReportFileWord[] = "report";

// Makes the report's PDF and saves and opens it as "Orvella-<company>-<fileNumber>.pdf" (the
// company "Orvella" when the business has no name). The document font is the bundled one, so
// nothing is fetched first. While the document is made the loading text shows; a failure
// there dismisses it, logs the log line and the error and, while caller exists, shows the
// error toast "Error: <error>". Saving reports its own failures ("Error generating PDF: ...").
// Never throws.
QCoro::Task<void> exportReportPdf(DocumentServices services, QPointer<QObject> caller, ReportPdfSpec spec,
                                  ReportBusiness business, QString fileNumber,
                                  ReportExportTexts texts = {});

// Makes the report's workbook under "Generating Excel" and saves and opens it as
// "<company or Company>_<fileTitle>_<ms>.xlsx" with the success notice. A failure while making
// it shows "Error: <error>" and logs logLine and the error. Never throws; gives the file
// written, or nothing.
std::optional<QString> exportReportExcel(const DocumentServices& services, const ReportSheetSpec& spec,
                                         const ReportBusiness& business, const QString& fileTitle,
                                         const QString& successText,
                                         const QString& logLine = QStringLiteral("Error during Excel generation: "));

} // namespace orvella
