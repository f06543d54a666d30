#pragma once

#include "core/records/purchase_transaction.h"
#include "core/runtime/core_fwd.h"
#include "core/session/business_information_model.h"
#include "printing/logic/engine/thermer_column.h"
#include "printing/logic/engine/thermer_layout.h"
#include "printing/logic/engine/thermer_table.h"
#include "printing/logic/templates/receipt_template.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>

#include <optional>

namespace orvella::printing {

// The print job of one purchase: the business and the purchase. The custom ticket carries
// only the business in it.
struct PrintPurchaseTransactionModel {
    BusinessInformationModel businessInformationModel;
    std::optional<purchases::PurchaseTransaction> transactionModel;
};

// The thermal receipt of one purchase: the shop header, the invoice details, one row per line
// with the quantity bought before any return, the totals with the tax (CGST and SGST halves
// for an IGST), the payment types, the returns by day and the footer.
//
// A line or return the purchase does not hold degrades instead of failing the receipt: an
// unknown line prints as "Item" at price 0, a return date that is cut short or does not read
// loses only its heading, a purchase date that does not read is left out.
class PurchaseThermalInvoiceTemplate final : private ReceiptTemplate {
public:
    PurchaseThermalInvoiceTemplate(PrintPurchaseTransactionModel printTransactionModel,
        std::optional<QList<purchases::PurchaseDetails>> productList, bool is58mm, bool isRtl,
        ReceiptContext context);

    QCoro::Task<ThermerLayout> layout() const;
    // Fails with "Failed to generate invoice." when the bitmap does not come out.
    QCoro::Task<QByteArray> templateBytes() const;

    ThermerWidgetList buildInfoSection(const S& s) const;
    QList<ThermerTableRow> buildProductRows() const;
    std::shared_ptr<const ThermerColumn> buildCalculationColumn(const S& s) const;
    ThermerWidgetPtr buildPaymentInfoText(const S& s) const;
    ThermerWidgetList buildReturnSection(const S& s) const;

    // A line's quantity with every quantity returned against it.
    double getProductQuantity(const std::optional<JsonNumber>& lineId) const;
    double getProductPrice(const std::optional<JsonNumber>& lineId) const;
    QString getProductName(const std::optional<JsonNumber>& lineId) const;
    double getTotalForOldInvoice() const;
    double getTotalReturnedAmount() const;
    double getReturnedDiscountAmount() const;

private:
    const purchases::PurchaseTransaction& purchase() const { return m_purchase; }
    const purchases::PurchaseDetails* listedLine(const std::optional<JsonNumber>& lineId) const;

    BusinessInformationModel m_business;
    purchases::PurchaseTransaction m_purchase;
    std::optional<QList<purchases::PurchaseDetails>> m_productList;
};

// Starts a purchase receipt: the paper and the direction, the bytes, the write. A purchase
// without lines shows "No Product Found" and sends nothing; a write that fails is shown.
class PurchaseThermalPrinterInvoice final {
public:
    static QCoro::Task<void> printPurchaseThermalInvoice(ReceiptContext context, PrintWriter writer,
        PrintPurchaseTransactionModel transaction,
        std::optional<QList<purchases::PurchaseDetails>> productList);
};

} // namespace orvella::printing
