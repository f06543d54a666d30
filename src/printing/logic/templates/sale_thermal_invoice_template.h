#pragma once

#include "core/records/sales_transaction_model.h"
#include "core/runtime/core_fwd.h"
#include "core/session/business_information_model.h"
#include "printing/logic/engine/thermer_column.h"
#include "printing/logic/engine/thermer_layout.h"
#include "printing/logic/engine/thermer_table.h"
#include "printing/logic/templates/receipt_template.h"

#include <QByteArray>
#include <QCoroTask>

namespace orvella::printing {

// The print job of one sale: the business and the sale as read from the server.
struct PrintSalesTransactionModel {
    BusinessInformationModel businessInformationModel;
    sales::SalesTransactionModel transactionModel;
};

// The thermal receipt of one sale: the business header, the invoice details, one row per
// line (with the quantities returned against it), the totals, the payment types, a tax
// summary, the returns and the footer, as one bitmap for 58 mm or 80 mm paper.
//
// The totals come from the server's sale; the receipt only adds up line values for the sub
// total, which is gross (before line discounts), and for the discount it shows, which holds
// the line discounts, so that Sub Total less Discount is what the sale was charged on.
class SaleThermalInvoiceTemplate final : private ReceiptTemplate {
public:
    SaleThermalInvoiceTemplate(sales::SalesTransactionModel transactionModel,
        BusinessInformationModel businessInformationModel, bool is58mm, bool isRtl, ReceiptContext context);

    // The receipt's elements, logos loaded, on its paper and in its direction.
    QCoro::Task<ThermerLayout> layout() const;
    // The printer bytes of the whole receipt; fails with "Failed to generate invoice." when
    // the bitmap does not come out, or with the layout's own error.
    QCoro::Task<QByteArray> templateBytes() const;

    // The sections, as the layout places them.
    ThermerWidgetList buildInfoSection(const S& s) const;
    QList<ThermerTableRow> buildProductRows() const;
    std::shared_ptr<const ThermerColumn> buildCalculationColumn(const S& s) const;
    ThermerWidgetPtr buildPaymentInfoText(const S& s) const;
    ThermerWidgetList buildGstSummarySection() const;
    ThermerWidgetList buildReturnSection(const S& s) const;

    // The line's product name, its batch in brackets for a variant, "Item" when empty.
    static QString getItemName(const sales::SalesDetails& line);
    // The line's quantity with every quantity returned against it.
    double getItemQty(const sales::SalesDetails& line) const;
    // The name of the line a return points to; "Item" for an unknown line.
    QString getProductName(double saleDetailId) const;

private:
    ThermerWidgetList buildSingleGstTable(
        const QString& title, const QList<const sales::SalesDetails*>& lines, bool inclusive) const;
    ThermerWidgetPtr calcRow(const QString& label, const QString& value, bool bold = false) const;

    sales::SalesTransactionModel m_sale;
    BusinessInformationModel m_business;
};

// Starts a sale receipt: chooses the paper and the direction, builds the bytes and writes
// them; a sale without lines shows "No Product Found" and sends nothing, a write that went
// through shows "Successfully Printed". Errors are passed on to the entry point.
class SalesThermalPrinterInvoice final {
public:
    static QCoro::Task<void> printSalesTicket(
        ReceiptContext context, PrintWriter write, PrintSalesTransactionModel job);
};

} // namespace orvella::printing
