/*
 * Takes a report's layout value to a saved and opened file, with a loading text first and an error
 * toast when making the document fails. The try blocks cover only the making, and a failure there
 * ends the export before saving starts. The PDF path is a coroutine that awaits the save; the
 * Excel path runs straight through and returns the file helper's result.
 */
#include "core/report/report_export.h"

#include "core/crud/error_text.h"
#include "core/documents/document_feedback.h"
#include "core/documents/documents_log.h"
#include "core/documents/excel_file_helper.h"
#include "core/documents/pdf/font_set.h"
#include "core/documents/pdf_common_functions.h"
#include "core/documents/xlsx/workbook.h"
#include "core/platform/clock.h"
#include "core/session/business_information_model.h"

#include <exception>

namespace orvella {

ReportBusiness reportBusiness(const BusinessInformationModel& business)
{
    ReportBusiness texts;
    if (business.data) {
        texts.companyName = business.data->companyName;
        // The space is added even when a part is missing: an absent level with the name "X" gives
        // " X", and two absent parts give the same single space as no data.
        texts.developedBy = business.data->developByLevel.value_or(QString()) + QLatin1Char(' ')
            + business.data->developBy.value_or(QString());
    } else {
        texts.developedBy = QStringLiteral(" ");
    }
    return texts;
}

QCoro::Task<void> exportReportPdf(DocumentServices services, QPointer<QObject> caller, ReportPdfSpec spec,
                                  ReportBusiness business, QString fileNumber, ReportExportTexts texts)
{
    services.feedback.showStatus(texts.status);
    // Declared outside the try so the document outlives it: the save is awaited after the handler,
    // as co_await is not allowed inside a catch.
    std::optional<pdf::Document> document;
    try {
        document.emplace(reportPdf(spec, business, pdf::FontSet::load(), services.clock.now()));
    } catch (...) {
        const QString text = crud::errorText(std::current_exception());
        services.feedback.dismiss();
        qCInfo(lcDocuments).noquote() << texts.logLine + text;
        // The pointer turns null once the caller is destroyed; dismissing the loading text and
        // logging do not depend on it.
        if (caller)
            services.feedback.showError(QStringLiteral("Error: ") + text);
        co_return;
    }
    auto saving = PDFCommonFunctions::savePdfAndShowPdf(services, std::move(*document), fileNumber,
                                                        business.pdfFileCompany());
    co_await saving;
}

std::optional<QString> exportReportExcel(const DocumentServices& services, const ReportSheetSpec& spec,
                                         const ReportBusiness& business, const QString& fileTitle,
                                         const QString& successText, const QString& logLine)
{
    services.feedback.showStatus(QStringLiteral("Generating Excel"));
    xlsx::Workbook workbook;
    try {
        writeReportWorkbook(workbook, spec, business.headerName());
    } catch (...) {
        const QString text = crud::errorText(std::current_exception());
        services.feedback.dismiss();
        services.feedback.showError(QStringLiteral("Error: ") + text);
        qCInfo(lcDocuments).noquote() << logLine + text;
        return std::nullopt;
    }
    // Saving ends the loading text with its success or error notice.
    return ExcelFileHelper::saveAndOpenExcel(services, business.companyName, workbook, fileTitle, successText);
}

} // namespace orvella
