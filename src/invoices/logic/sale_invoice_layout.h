#pragma once

#include "core/documents/pdf/widget.h"
#include "core/records/sales_transaction_model.h"
#include "core/session/business_information_model.h"
#include "invoices/logic/invoice_layout_base.h"
#include "invoices/logic/invoice_math.h"
#include "invoices/logic/invoice_pdf_kit.h"
#include "core/l10n/s.h"

#include <optional>

namespace orvella::invoices {

// The parts of one sale invoice PDF, built from one sale and one business record (both kept
// for the run, so that the page builders can make a header and a footer for every page).
class SaleInvoiceLayout final : private InvoiceLayoutBase
{
public:
    SaleInvoiceLayout(sales::SalesTransactionModel sale, BusinessInformationModel business, InvoicePdfKit kit,
                      pdf::ImageValue logo);

    pdf::WidgetPtr header() const;
    pdf::WidgetPtr footer() const;
    pdf::WidgetPtr body() const;

    // The body's blocks (sale_invoice_pdf.cpp and sale_invoice_pdf_summary.cpp).
    pdf::WidgetPtr itemTable() const;
    pdf::WidgetPtr summaryRow() const;
    pdf::WidgetPtr returnsSection() const;
    pdf::WidgetPtr closing() const;

private:
    bool hasReturns() const { return m_sale.salesReturns && !m_sale.salesReturns->isEmpty(); }
    // The header's free values: the customer column's (name, address, phone, the note when
    // shown) and the seller.
    std::vector<InvoicePdfKit::HeaderValue> customerValues() const;
    InvoicePdfKit::HeaderValue sellerValue() const;
    pdf::WidgetPtr totalsColumn() const;
    pdf::WidgetPtr taxLines() const;
    pdf::WidgetPtr leftBlock(bool afterReturns) const;
    pdf::WidgetPtr bankBox(bool afterReturns) const;
    QString dueLine() const;
    // What was paid: the total less the due plus the change given.
    JsonNumber paid() const;

    sales::SalesTransactionModel m_sale;
    SaleInvoiceMath m_math;
};

} // namespace orvella::invoices
