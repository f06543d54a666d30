#pragma once

#include "core/records/purchase_transaction.h"
#include "core/runtime/core_fwd.h"
#include "core/session/business_information_model.h"
#include "invoices/logic/invoice_math.h"

#include <QWidget>

class QVBoxLayout;

namespace orvella::invoices {

// One purchase as a receipt-shaped invoice as wide as the business's receipt paper (58 mm or
// 80 mm): the business header, the purchase's number, supplier, date and buyer, the items with
// the quantities first bought, the totals, the returned items, the payments and the closing
// texts; under it Cancel and Print.
class PurchaseInvoiceScreen final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PurchaseInvoiceScreen)

public:
    PurchaseInvoiceScreen(AppContext& context, purchases::PurchaseTransaction purchase,
                          BusinessInformationModel business, QWidget* parent = nullptr);

    // The paper's width for the business's receipt paper: 271.15 for "2_inch_58mm", else 374.
    static qreal paperWidth(const BusinessInfoData* business);
    // Whether the header and the table take the 80 mm layout ("3_inch_80mm" exactly).
    static bool wideLayout(const BusinessInfoData* business);

private:
    QWidget* buildPaper();
    void addHeader(QVBoxLayout* column);
    void addPurchaseBlock(QVBoxLayout* column);
    void addItems(QVBoxLayout* column);
    void addTotals(QVBoxLayout* column);
    void addReturns(QVBoxLayout* column);
    void addPayments(QVBoxLayout* column);
    void addClosing(QVBoxLayout* column);

    const BusinessInfoData* businessData() const { return m_business.data ? &*m_business.data : nullptr; }

    AppContext& m_context;
    const purchases::PurchaseTransaction m_purchase;
    const BusinessInformationModel m_business;
    const PurchaseInvoiceMath m_math { m_purchase };
    // The running number of the returned-items table; it starts again at 1 on each build.
    int m_serialNumber = 1;
};

} // namespace orvella::invoices
