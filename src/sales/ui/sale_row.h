#pragma once

#include "core/records/sales_transaction_model.h"
#include "core/runtime/core_fwd.h"
#include "core/session/business_information_model.h"
#include "sales/ui/sales_screens.h"

#include <QCoroTask>
#include <QFrame>

#include <optional>

class QLabel;

namespace orvella::sales {

// The payment status badge: "Paid" (nothing due), "UnPaid" (the whole total due or more) or
// "Partial Paid", in its colour on the same colour at 10 % (object name "paymentStatusBadge").
QLabel* getPaymentStatusBadge(double dueAmount, double totalAmount, QWidget* parent = nullptr);

// One sale as a card: the customer, invoice number and date, the payment status and the
// "Returned" tag, the total and what was paid or is due, and the sale's actions. A tap on the
// card opens the invoice on screen. The invoice, PDF and spreadsheet actions belong to the
// invoices screens and show only while their hooks are set.
//
// Object names: "saleRowAvatar", "saleRowName", "saleRowPhone", "saleRowInvoice", "saleRowDate",
// "paymentStatusBadge", "returnedTag", "saleRowTotal", "saleRowPaid", "saleRowBottom", the buttons
// "saleRowPdf", "saleRowPrint", "saleRowExcel", "saleRowDownload", "saleRowShare", "saleRowMenu"
// and its actions "saleReturnAction", "saleEditAction".
class SaleRow final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SaleRow)

public:
    SaleRow(AppContext& context, SalesTransactionModel sale, BusinessInformationModel business,
        SalesScreenHooks hooks, std::optional<double> returnAmount = std::nullopt, QWidget* parent = nullptr);

    const SalesTransactionModel& sale() const { return m_sale; }

    // The menu's "Sale return": the branch prompt, then the return screen.
    QCoro::Task<void> openReturn();
    // The menu's "Sales Edit": a new, empty cart, then the edit-sale screen.
    void openEdit();
    // The card's tap and "Print Invoice".
    void openInvoice();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildBottom(const QString& text);

    AppContext& m_context;
    SalesTransactionModel m_sale;
    BusinessInformationModel m_business;
    SalesScreenHooks m_hooks;
    bool m_openingReturn = false;
};

} // namespace orvella::sales
