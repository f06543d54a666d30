/*
 * Takes one invoice PDF from request to result: it loads the logo, has a builder callback make the
 * document, then prints it or passes it on to be saved, shared or opened. The user follows the run
 * through one feedback object, which shows status, success and errors. The overload that takes a
 * business model fills in the company name and forwards to the one that takes a record pointer,
 * where the work is done.
 */
#include "invoices/logic/invoice_pdf_run.h"

#include "core/documents/document_feedback.h"
#include "core/platform/print_dialog.h"
#include "core/state/provider_error.h"
#include "invoices/logic/invoice_texts.h"
#include "invoices/logic/invoices_log.h"

#include <QCoroTimer>
#include <QLocale>

#include <chrono>
#include <stdexcept>

namespace orvella::invoices {

// An exception from loading the kit, building or previewing does not reach the caller: it is
// logged, shown, and returned as Outcome::Failed.
QCoro::Task<PdfSaveResult> runInvoicePdf(InvoicePdfServices services, const BusinessInfoData* business,
                                         PdfAction action, InvoicePdfRunOptions options,
                                         InvoiceDocumentBuilder build)
{
    DocumentFeedback& feedback = services.documents.feedback;
    const bool preview = action == PdfAction::Preview;
    if (options.statusFirst) {
        feedback.showStatus(QStringLiteral("Generating PDF"));
        // A zero wait hands control back to the event loop once, so the status can be painted
        // before the building blocks the thread.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    }
    // The business record is read before the first wait: the caller's copy may go while the
    // logo loads.
    bool logoLate = false;
    auto loadingLogo = InvoicePdfKit::loadLogo(business, services.images, services.imageWait, &logoLate);
    const pdf::ImageValue logo = co_await loadingLogo;
    PdfSaveResult result;
    // Optional because the document is built inside the try block but moved into the save step
    // after it.
    std::optional<pdf::Document> document;
    try {
        const InvoicePdfKit kit = InvoicePdfKit::load();
        document.emplace(build(kit, logo));
        if (preview) {
            // Thrown to reach the handler below, so a missing print dialog is reported like any
            // other failure.
            if (!services.printDialog)
                throw std::runtime_error("Printing is not available");
            const QByteArray bytes = document->save();
            // The status goes away before the dialog opens. The success text also comes first,
            // since the bytes are complete by then whatever the user does in the dialog.
            feedback.dismiss();
            if (options.successText)
                feedback.showSuccess(*options.successText);
            if (logoLate)
                feedback.showError(logoTooLateText(services.imageWait));
            const bool printed = services.printDialog->printPdf(bytes, options.companyName);
            result.outcome = printed ? PdfSaveResult::Outcome::Opened : PdfSaveResult::Outcome::NotOpened;
            co_return result;
        }
    } catch (...) {
        const QString error = state::describeException(std::current_exception());
        qCWarning(lcInvoices).noquote() << QStringLiteral("Invoice PDF error: ") + error;
        feedback.dismiss();
        feedback.showError(QStringLiteral("Error generating PDF: ") + error);
        result.outcome = PdfSaveResult::Outcome::Failed;
        co_return result;
    }
    result = co_await PDFCommonFunctions::savePdfAndShowPdf(services.documents, std::move(*document),
                                                            options.documentNumber, options.companyName,
                                                            action == PdfAction::Download, action == PdfAction::Share);
    // A file that nothing opened has had its "Saved to" notice; that one stays.
    if (!result.path.isEmpty() && result.outcome != PdfSaveResult::Outcome::Failed
        && result.outcome != PdfSaveResult::Outcome::NotOpened && options.successText)
        feedback.showSuccess(*options.successText);
    // Comes after the success text and, unlike it, is also shown when the file was saved but not
    // opened. After a failure it is left out.
    if (logoLate && result.outcome != PdfSaveResult::Outcome::Failed)
        feedback.showError(logoTooLateText(services.imageWait));
    co_return result;
}

// Shows seconds with up to three significant digits: 5000 ms gives "5", 2500 ms gives "2.5". The C
// locale keeps the decimal point the same on each system.
QString logoTooLateText(std::chrono::milliseconds wait)
{
    return QStringLiteral("The logo did not arrive within %1 seconds: the document was made without it.")
        .arg(QLocale::c().toString(double(wait.count()) / 1000.0, 'g', 3));
}

QCoro::Task<PdfSaveResult> runInvoicePdf(InvoicePdfServices services, const BusinessInformationModel& businessInfo,
                                         PdfAction action, InvoicePdfRunOptions options,
                                         InvoiceDocumentBuilder build)
{
    // Replaces any companyName the caller put into the options; without a record it becomes empty.
    options.companyName = businessInfo.data ? textOf(businessInfo.data->companyName) : QString();
    // Points into businessInfo, which is held by reference and not copied, so the caller's model
    // must outlive the reading of the record.
    const BusinessInfoData* business = businessInfo.data ? &*businessInfo.data : nullptr;
    PdfSaveResult result = co_await runInvoicePdf(services, business, action, std::move(options), std::move(build));
    co_return result;
}

} // namespace orvella::invoices
