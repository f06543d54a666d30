/*
 * Turns report data into document cell texts, PDF layouts and sheets, and runs the exports that
 * build a document before saving it. A caller passes a make function; it runs inside one shared
 * guard, which turns a throw into a shown message, a log line and an empty optional. Only a filled
 * optional goes on to the PDF or Excel save, so a document that could not be made never reaches
 * it.
 */
#include "core/report/report_list_export.h"

#include "core/crud/error_text.h"
#include "core/documents/document_feedback.h"
#include "core/documents/documents_log.h"
#include "core/documents/format/server_date.h"
#include "core/period/request_date.h"
#include "core/report/report_export.h"

#include <stdexcept>

namespace orvella {

namespace {

// What make gives; a failure shows "Error: <error>", logs logLine and the error, and gives nothing.
template<typename Spec>
std::optional<Spec> madeOrError(const DocumentServices& services, const std::function<Spec()>& make, const QString& logLine)
{
    try {
        return make();
    } catch (...) {
        // The exception is read here because std::current_exception gives it only while the
        // handler runs; catching everything also covers types not derived from std::exception.
        const QString text = crud::errorText(std::current_exception());
        services.feedback.showError(QStringLiteral("Error: ") + text);
        qCInfo(lcDocuments).noquote() << logLine + text;
        return std::nullopt;
    }
}

QString optionalDate(const std::optional<QDateTime>& date)
{
    return date ? documentDate(date->date()) : QString();
}

} // namespace

// Only a missing text becomes "n/a"; a text that is present but empty stays empty.
QString textOrNa(const std::optional<QString>& text)
{
    return text ? *text : QStringLiteral("n/a");
}

QString documentDateCell(const std::optional<QString>& text)
{
    if (!text)
        return QStringLiteral("n/a");
    // Falling back to the raw text keeps an unreadable date visible in the document instead of
    // failing the whole export.
    const std::optional<QDateTime> parsed = parseServerDate(*text);
    return parsed ? documentDate(parsed->date()) : *text;
}

QString strictDocumentDate(const std::optional<QString>& text)
{
    // Missing and unreadable text both end in the throw below; a make function run through
    // sheetSpecOrError turns that into a shown error and no file.
    const std::optional<QDateTime> date = parseServerDate(text);
    if (!date)
        throw std::runtime_error(
            QStringLiteral("FormatException: Invalid date format (%1)").arg(text.value_or(QStringLiteral("null"))).toStdString());
    return documentDate(date->date());
}

QString durationRow(const std::optional<QDateTime>& from, const std::optional<QDateTime>& to)
{
    // With only a from date of X the row reads "Duration: X to ", as both separators stay in
    // place.
    return QStringLiteral("Duration: ") + optionalDate(from) + QStringLiteral(" to ") + optionalDate(to);
}

ReportPdfSpec datedReportPdf(const QString& title, PeriodLine periodLine, const std::optional<QDateTime>& from,
                             const std::optional<QDateTime>& to)
{
    ReportPdfSpec spec;
    spec.title = title;
    spec.periodLine = periodLine;
    spec.period = {QString(), from, to};
    return spec;
}

ReportPdfSpec undatedReportPdf(const QString& title)
{
    ReportPdfSpec spec;
    spec.title = title;
    spec.periodLine = PeriodLine::None;
    spec.bodyGap = 16;
    spec.cellMargin = 8;
    return spec;
}

std::optional<ReportPdfSpec> reportSpecOrError(const DocumentServices& services,
                                               const std::function<ReportPdfSpec()>& make)
{
    return madeOrError(services, make, QStringLiteral("Error during PDF generation: "));
}

std::optional<ReportSheetSpec> sheetSpecOrError(const DocumentServices& services,
                                                const std::function<ReportSheetSpec()>& make)
{
    return madeOrError(services, make, QStringLiteral("Excel Generation Error: "));
}

// The parameters are taken by value because the coroutine can outlive the call; references could
// dangle once it suspends.
QCoro::Task<void> exportMadeReportPdf(DocumentServices services, QPointer<QObject> caller,
                                      std::function<ReportPdfSpec()> make, ReportBusiness business)
{
    std::optional<ReportPdfSpec> spec = reportSpecOrError(services, make);
    if (!spec)
        co_return;
    co_await exportReportPdf(services, caller, std::move(*spec), std::move(business), QString::fromLatin1(kReportFileWord));
}

std::optional<QString> exportMadeReportExcel(const DocumentServices& services, const std::function<ReportSheetSpec()>& make,
                                             const ReportBusiness& business, const QString& fileTitle)
{
    // An empty result means either that make threw or that the save gave no file; the caller can't
    // tell which from the return value.
    const std::optional<ReportSheetSpec> sheet = sheetSpecOrError(services, make);
    if (!sheet)
        return std::nullopt;
    return exportReportExcel(services, *sheet, business, fileTitle, QStringLiteral("Report Generated"),
                             QStringLiteral("Excel Generation Error: "));
}

} // namespace orvella
