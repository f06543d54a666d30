#pragma once

#include "core/documents/pdf/document.h"
#include "core/documents/pdf/universal_image.h"
#include "core/records/due_collection.h"
#include "core/session/business_information_model.h"
#include "invoices/logic/invoice_pdf_kit.h"
#include "invoices/logic/invoice_pdf_run.h"
#include "core/l10n/s.h"

#include <QCoroTask>

namespace orvella::invoices {

// The money receipt of one collected due as a PDF: the invoices' page header (the party lines
// follow the business's document switches) and footer, the amounts table (total due, payment,
// remaining due), the amount in words, payments, note and bank box beside the totals, and the
// gratitude message. No currency symbol anywhere.
class DueInvoicePdf final
{
public:
    DueInvoicePdf() = delete;

    // A collection without its amounts counts them as 0; one without a readable date leaves
    // the date and time empty.
    static pdf::Document buildDocument(const dues::DueCollection& dueCollection, const BusinessInformationModel& business,
                                       const InvoicePdfKit& kit, const pdf::ImageValue& logo, const S& s);

    // "Generating PDF" from the start; "Pdf Generate Successfully" once the file is written
    // (or the print dialog opens, for a preview).
    static QCoro::Task<PdfSaveResult> generateDueDocument(InvoicePdfServices services, dues::DueCollection dueCollection,
                                                          BusinessInformationModel businessInfo, PdfAction action);
};

} // namespace orvella::invoices
