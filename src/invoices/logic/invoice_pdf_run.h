#pragma once

#include "core/documents/document_services.h"
#include "core/documents/pdf/document.h"
#include "core/documents/pdf/universal_image.h"
#include "core/documents/pdf_common_functions.h"
#include "core/runtime/core_fwd.h"
#include "core/session/business_information_model.h"
#include "invoices/logic/invoice_pdf_kit.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace orvella::invoices {

// What the caller asks of an invoice PDF: open it (the plain call), download it (then open),
// share it, or hand it to the print dialog without writing a file.
enum class PdfAction { Open, Download, Share, Preview };

// The services one invoice PDF run works with; all are the caller's and outlive the run.
struct InvoicePdfServices
{
    DocumentServices documents;
    ImageFetcher* images = nullptr;     // none: no logo from the server
    PrintDialog* printDialog = nullptr; // none: a preview fails with an error notice
    // How long the logo is waited for; then the document is made without it, and says so.
    std::chrono::milliseconds imageWait = PDFCommonFunctions::kImageWait;
};

// What the run tells once the document is made without a logo the server did not send in time.
QString logoTooLateText(std::chrono::milliseconds wait);

// How one document's run differs from the others.
struct InvoicePdfRunOptions
{
    QString documentNumber;
    QString companyName;
    // Shows "Generating PDF" from the start of the run (the purchase and due documents).
    bool statusFirst = false;
    // Shown once the document is in the user's hands: after the file was written (opened,
    // shared or not), or when a preview's dialog opens.
    std::optional<QString> successText;
};

using InvoiceDocumentBuilder = std::function<pdf::Document(const InvoicePdfKit& kit, const pdf::ImageValue& logo)>;

// One run of an invoice PDF: the logo, then the faces, then the layout; then the print dialog
// (Preview: the document's own pages, a job named after the company) or saving it as
// "Orvella-<company>-<number>.pdf" and opening or sharing it. A failure at any step dismisses
// the overlay and shows "Error generating PDF: <error>". Never throws.
//
// The result says how it ended; a preview that was printed counts as Opened, one the user
// cancelled as NotOpened, both without a path.
QCoro::Task<PdfSaveResult> runInvoicePdf(InvoicePdfServices services, const BusinessInfoData* business,
                                         PdfAction action, InvoicePdfRunOptions options,
                                         InvoiceDocumentBuilder build);
// The same for the business record as it was read: the options' company name is its own.
QCoro::Task<PdfSaveResult> runInvoicePdf(InvoicePdfServices services, const BusinessInformationModel& businessInfo,
                                         PdfAction action, InvoicePdfRunOptions options,
                                         InvoiceDocumentBuilder build);

} // namespace orvella::invoices
