#pragma once

#include "core/documents/pdf/document.h"
#include "core/documents/pdf/universal_image.h"
#include "core/records/purchase_transaction.h"
#include "core/session/business_information_model.h"
#include "invoices/logic/invoice_pdf_kit.h"
#include "invoices/logic/invoice_pdf_run.h"
#include "core/l10n/s.h"

#include <QCoroTask>

namespace orvella::invoices {

// The purchase invoice PDF: the sale invoice's page header and footer with the supplier and
// "Purchased By", a five-column item table (serial, item, quantity, unit price, total price;
// it continues over pages with its header repeated) and the purchase summary (totals in two
// decimals, the IGST table or a VAT line, amount in words, payments, note, bank box, the
// returns table striped by row, the closing message).
class PurchaseInvoicePdf final
{
public:
    PurchaseInvoicePdf() = delete;

    static pdf::Document buildDocument(const purchases::PurchaseTransaction& purchase,
                                       const BusinessInformationModel& business, const InvoicePdfKit& kit,
                                       const pdf::ImageValue& logo, const S& s);

    // "Generating PDF" from the start; then the print dialog (Preview: no file is written) or
    // "Orvella-<company>-<invoice number>.pdf" opened, downloaded or shared.
    static QCoro::Task<PdfSaveResult> generatePurchaseDocument(InvoicePdfServices services,
                                                               purchases::PurchaseTransaction transaction,
                                                               BusinessInformationModel businessInformation,
                                                               PdfAction action);
};

} // namespace orvella::invoices
