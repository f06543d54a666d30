#pragma once

#include "core/records/sales_transaction_model.h"
#include "core/session/business_information_model.h"
#include "invoices/logic/invoice_math.h"
#include "invoices/ui/invoice_screens.h"

#include <QCoroTask>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace orvella::invoices {

// One sale as an invoice on screen: the business header, the customer, the items with the
// quantities first sold, the returned items, the tax summary by kind, the totals with the
// payments and the business's closing texts; under it Cancel, Share, Change Format and Print.
// Everything shown is worked out from the sale and the business record it is given.
class SaleInvoiceScreen final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SaleInvoiceScreen)

public:
    SaleInvoiceScreen(AppContext& context, sales::SalesTransactionModel sale, BusinessInformationModel business,
                      InvoiceScreenHooks hooks, QWidget* parent = nullptr);

    // The tax slab text of a line in the inclusive or the exclusive summary ("GST 18%").
    static QString slabText(const SaleInvoiceMath& math, const sales::SalesDetails& line, const BusinessInfoData* business,
                            bool inclusive);
    // The chip text of one payment ("Cheque (#123)").
    static QString paymentChipText(const sales::PaymentsTransaction& payment);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildInvoice();
    void addHeader(QVBoxLayout* column);
    void addInformation(QVBoxLayout* column);
    void addItems(QVBoxLayout* column);
    void addReturns(QVBoxLayout* column);
    void addTaxSummary(QVBoxLayout* column);
    QWidget* taxCard(const QString& name, const QString& title, const QColor& accent,
                     const QList<const sales::SalesDetails*>& lines, bool inclusive);
    void addTotals(QVBoxLayout* column);
    void addClosing(QVBoxLayout* column);
    void addActions();

    QCoro::Task<void> shareDirectInvoice();
    void print();

    const BusinessInfoData* businessData() const { return m_business.data ? &*m_business.data : nullptr; }

    AppContext& m_context;
    const sales::SalesTransactionModel m_sale;
    const BusinessInformationModel m_business;
    const InvoiceScreenHooks m_hooks;
    const SaleInvoiceMath m_math { m_sale };
    QPushButton* m_format = nullptr;
};

} // namespace orvella::invoices
