#pragma once

#include "core/records/due_collection.h"
#include "core/records/purchase_transaction.h"
#include "core/records/sales_transaction_model.h"
#include "core/runtime/core_fwd.h"
#include "core/session/business_information_model.h"
#include "invoices/logic/invoice_pdf_run.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace orvella::invoices {

// The screens of other features that the invoice screens open. The composition root fills
// them in; while one is empty its control is hidden.
struct InvoiceScreenHooks
{
    // The invoice format screen of a sale ("Change Format"): the sale's id and its invoice
    // number as stored.
    std::function<QWidget*(std::optional<qint64> saleId, std::optional<QString> invoiceNumber)> invoiceFormat;
};

// The sale invoice on screen, with Cancel, Share, Change Format and Print; push it as a page.
// It reads nothing from the server to show the invoice.
QWidget* makeSaleInvoice(AppContext& context, const sales::SalesTransactionModel& sale,
                         const BusinessInformationModel& business, InvoiceScreenHooks hooks = {},
                         QWidget* parent = nullptr);

// The purchase invoice on screen, as wide as the business's receipt paper, with Cancel and
// Print; push it as a page. Cancel closes it: after a save it stands in place of the purchase
// screen, so the user lands where the purchase was started.
QWidget* makePurchaseInvoice(AppContext& context, const purchases::PurchaseTransaction& purchase,
                             const BusinessInformationModel& business, QWidget* parent = nullptr);

// The money receipt of one collected due, with Cancel and Print; push it as a page. With
// fromDueCollectionScreen, Cancel also closes the due collection screen under it.
QWidget* makeDueInvoice(AppContext& context, const dues::DueCollection& dueCollection,
                        const BusinessInformationModel& business, bool fromDueCollectionScreen = false,
                        QWidget* parent = nullptr);

// The invoice documents, started from a list row; context is the widget that asked (the run
// outlives it). Each shows its progress and its errors ("Error generating PDF: …") in the
// loading overlay. A preview hands the pages to the print dialog without writing a file (the
// sale invoice has none: it opens).
void saleInvoicePdf(QWidget* context, AppContext& app, const sales::SalesTransactionModel& sale,
                    const BusinessInformationModel& business, PdfAction action);
void purchaseInvoicePdf(QWidget* context, AppContext& app, const purchases::PurchaseTransaction& purchase,
                        const BusinessInformationModel& business, PdfAction action);
void dueInvoicePdf(QWidget* context, AppContext& app, const dues::DueCollection& dueCollection,
                   const BusinessInformationModel& business, PdfAction action);
// The sale invoice spreadsheet, written into the documents folder and opened.
void saleInvoiceExcel(QWidget* context, AppContext& app, const sales::SalesTransactionModel& sale,
                      const BusinessInformationModel& business);

} // namespace orvella::invoices
