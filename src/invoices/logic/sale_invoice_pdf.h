#pragma once

#include "core/documents/pdf/document.h"
#include "core/documents/pdf/universal_image.h"
#include "core/records/sales_transaction_model.h"
#include "core/session/business_information_model.h"
#include "invoices/logic/invoice_pdf_kit.h"
#include "invoices/logic/invoice_pdf_run.h"
#include "core/l10n/s.h"

#include <QCoroTask>

namespace orvella::invoices {

// The sale invoice PDF on US Letter pages: on every page the business header with the logo,
// the title, the customer and the invoice's number, date, time and seller, and the footer with
// the two signatures, the warranty notice and the credit line; in the body the item table
// (6 to 8 columns; it continues over pages with its header row repeated) and the summary
// (totals, CGST/SGST table or VAT line, rounding, amount in words, payments, note, bank box,
// the returns table striped by return, the closing message).
class SalesInvoicePdf final
{
public:
    SalesInvoicePdf() = delete;

    // The document, laid out when saved. A sale without lines has an empty item table; a date
    // that does not read leaves the date and time empty.
    static pdf::Document buildDocument(const sales::SalesTransactionModel& sale, const BusinessInformationModel& business,
                                       const InvoicePdfKit& kit, const pdf::ImageValue& logo, const S& s);

    // Builds the document in the current language and opens, downloads or shares it
    // ("Orvella-<company>-<invoice number>.pdf"); the overlay reads "Generating PDF",
    // "Downloading..." or "Preparing..." while it is saved. A preview is not offered for
    // sales: it is handled as Open.
    static QCoro::Task<PdfSaveResult> generateSaleDocument(InvoicePdfServices services,
                                                           sales::SalesTransactionModel transaction,
                                                           BusinessInformationModel businessInformation,
                                                           PdfAction action);
};

} // namespace orvella::invoices
