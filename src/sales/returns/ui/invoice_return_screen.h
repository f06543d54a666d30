#pragma once

#include "core/runtime/context_screen.h"
#include "core/runtime/core_fwd.h"
#include "sales/returns/logic/return_lines.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvella::sales {

class MultiPaymentWidget;
class ReturnLineRow;

// Returns items of one sale or purchase: per line how many pieces go back (at most what the line
// holds), each at its refund per piece, the refund total, its payment type through the payment
// section (one row that follows the total) and "Confirm return", which sends the return and
// closes the screen once the server took it. A refused or failed return keeps every quantity and
// the payment row. A second press while a return is on its way does nothing.
//
// Object names: "returnScreenTitle", "returnInvoiceNumber", "returnDate", "returnCustomerName",
// "returnLines", the rows' (ReturnLineRow), "returnTotal", "returnNonRefundable",
// "returnTotalField" (the hidden amount the payment section follows), "returnCancel",
// "returnConfirm".
class InvoiceReturnScreen final : public ContextScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InvoiceReturnScreen)

public:
    InvoiceReturnScreen(AppContext& context, ReturnInvoice invoice, QWidget* parent = nullptr);
    ~InvoiceReturnScreen() override;

    bool isSale() const { return m_invoice.isSale; }
    const QList<ReturnLine>& lines() const { return m_invoice.lines; }
    bool isSubmitting() const { return m_submitting; }

    // "Confirm return".
    QCoro::Task<void> submitReturn();

private:
    QWidget* buildHeader();
    QWidget* buildLines();
    QWidget* buildTotals();
    QWidget* buildBottomBar();
    void increase(int index);
    void decrease(int index);
    void typed(int index, const QString& text);
    void showTotals();
    void showRow(int index, bool setFieldText);
    void overlayError(const QString& text);
    void close();

    ReturnInvoice m_invoice;
    QList<ReturnLineRow*> m_rows;
    QLineEdit* m_totalField = nullptr;
    QLabel* m_total = nullptr;
    MultiPaymentWidget* m_payments = nullptr;
    QPushButton* m_confirm = nullptr;
    bool m_submitting = false;
};

} // namespace orvella::sales
