/*
 * Gives the rest of the program plain functions for invoices, so that callers need not know the
 * screen classes or the document generators. The make functions create a screen and return it as a
 * QWidget. The PDF functions first gather the services of a run through pdfServices and start a
 * generator only when that succeeds; the Excel function asks for the document services directly.
 * When documents cannot be saved, the user is told through the overlay and nothing is generated.
 */
#include "invoices/ui/invoice_screens.h"

#include "core/documents/document_feedback.h"
#include "core/platform/channels.h"
#include "core/platform/print_dialog.h"
#include "core/runtime/app_context.h"
#include "core/ui/loading_overlay.h"
#include "invoices/logic/due_invoice_pdf.h"
#include "invoices/logic/purchase_invoice_pdf.h"
#include "invoices/logic/sale_invoice_excel.h"
#include "invoices/logic/sale_invoice_pdf.h"
#include "invoices/ui/due_invoice_screen.h"
#include "invoices/ui/purchase_invoice_screen.h"
#include "invoices/ui/sale_invoice_screen.h"

#include <QWidget>

namespace orvella::invoices {

namespace {

// The services of one document run, or none (then the overlay says why).
std::optional<InvoicePdfServices> pdfServices(AppContext& app)
{
    std::optional<DocumentServices> documents = app.documentServices();
    if (!documents) {
        // The overlay may be missing; the run is then given up without a message.
        if (app.overlay)
            app.overlay->showError(QStringLiteral("Error generating PDF: documents cannot be saved on this computer"));
        return std::nullopt;
    }
    // Starts from the document services; the image fetcher and the print dialog are added because
    // the PDF generators take all of them in one bundle.
    InvoicePdfServices services { *documents };
    services.images = app.imageFetcher;
    services.printDialog = app.service<PrintDialog>(QString::fromLatin1(channels::printDialog));
    return services;
}

} // namespace

// With a null parent the caller owns the returned screen. hooks is taken by value and moved on, so
// the caller's own copy is untouched.
QWidget* makeSaleInvoice(AppContext& context, const sales::SalesTransactionModel& sale,
                         const BusinessInformationModel& business, InvoiceScreenHooks hooks, QWidget* parent)
{
    return new SaleInvoiceScreen(context, sale, business, std::move(hooks), parent);
}

QWidget* makePurchaseInvoice(AppContext& context, const purchases::PurchaseTransaction& purchase,
                             const BusinessInformationModel& business, QWidget* parent)
{
    return new PurchaseInvoiceScreen(context, purchase, business, parent);
}

QWidget* makeDueInvoice(AppContext& context, const dues::DueCollection& dueCollection,
                        const BusinessInformationModel& business, bool fromDueCollectionScreen, QWidget* parent)
{
    // The screen keeps its own copies of the collection and the business record but only a
    // reference to context, which must outlive it.
    return new DueInvoiceScreen(context, dueCollection, business, fromDueCollectionScreen, parent);
}

void saleInvoicePdf(QWidget*, AppContext& app, const sales::SalesTransactionModel& sale,
                    const BusinessInformationModel& business, PdfAction action)
{
    // Empty services mean that pdfServices has already dealt with the failure. The generator's
    // result is held only for this statement and nothing is returned, so the caller does not learn
    // how the run ended.
    if (auto services = pdfServices(app))
        [[maybe_unused]] auto running = SalesInvoicePdf::generateSaleDocument(*services, sale, business, action);
}

void purchaseInvoicePdf(QWidget*, AppContext& app, const purchases::PurchaseTransaction& purchase,
                        const BusinessInformationModel& business, PdfAction action)
{
    if (auto services = pdfServices(app))
        [[maybe_unused]] auto running = PurchaseInvoicePdf::generatePurchaseDocument(*services, purchase, business, action);
}

void dueInvoicePdf(QWidget*, AppContext& app, const dues::DueCollection& dueCollection,
                   const BusinessInformationModel& business, PdfAction action)
{
    if (auto services = pdfServices(app))
        [[maybe_unused]] auto running = DueInvoicePdf::generateDueDocument(*services, dueCollection, business, action);
}

void saleInvoiceExcel(QWidget*, AppContext& app, const sales::SalesTransactionModel& sale,
                      const BusinessInformationModel& business)
{
    // The sheet needs neither pictures nor a print dialog, so pdfServices is passed by and the
    // failure gets a wording without "PDF".
    std::optional<DocumentServices> documents = app.documentServices();
    if (!documents) {
        if (app.overlay)
            app.overlay->showError(QStringLiteral("Error: documents cannot be saved on this computer"));
        return;
    }
    SalesInvoiceExcel::generateSaleDocument(*documents, sale, business);
}

} // namespace orvella::invoices
