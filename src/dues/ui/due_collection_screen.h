#pragma once

#include "core/records/due_collection.h"
#include "core/records/party.h"
#include "core/runtime/context_screen.h"
#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace orvella::dues {

// Collects one payment against a party's due: the general due (what is on no invoice) or the
// due of one open invoice, paid in one or several payment types, on a chosen date. Saved, it
// opens the due receipt, whose Cancel goes back past this screen to the due list. For a
// supplier the invoices are purchases and a cheque is not offered.
//
// The paid field takes at most two decimals, as the payment rows do, so the amount sent is the
// rows' sum. What is typed before the party's invoices have arrived is checked against the due
// once they are in. A collection that may have been recorded (the connection went after the
// request was out) keeps Save off until the party's due has been read again and is shown.
//
// Keys: the paid field has the focus; Tab runs through the invoice, the date, the paid field,
// the payment rows and the buttons; Ctrl+Return saves; Escape cancels.
//
// Object names: "dueCollectionTitle", "dueCollectionStack" (a stack of "dueCollectionLoading",
// "dueCollectionFailed" with "dueCollectionError" and "dueCollectionRetry", "dueCollectionPage"),
// "dueInvoiceLoading", "dueInvoiceFailed" (with "dueInvoiceError" and "dueInvoiceRetry"),
// "dueInvoiceChoice" (with "dueInvoiceClear"), "dueDateField" (with "dueDatePick"),
// "dueTotalDueLine" (with "dueTotalDueFigure"), "dueCustomerName", "dueTotalAmount", "duePaidField", "dueAmountLeft",
// "multiPaymentWidget", "dueCancel", "dueSave".
class DueCollectionScreen final : public ContextScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DueCollectionScreen)
public:
    DueCollectionScreen(AppContext& context, parties::Party party, QWidget* parent = nullptr);
    ~DueCollectionScreen() override;

    double totalAmount() const { return m_totalAmount; }
    double paidAmount() const { return m_paidAmount; }
    const std::optional<SalesDuesInvoice>& selectedInvoice() const { return m_selectedInvoice; }
    const QDateTime& selectedDate() const { return m_selectedDate; }
    bool isSaving() const { return m_saving; }
    // The total minus paid (also for a negative paid); not rounded.
    double calculateDueAmount(double paid) const;

    // What the buttons and the picker do.
    QCoro::Task<void> save();
    QCoro::Task<void> pickDate();
    void chooseInvoice(int index);
    void clearInvoice();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The pages of the screen and of its invoice choice.
    enum Page { Loading, Failed, Ready };
    enum InvoicePage { InvoicesLoading, InvoicesFailed, InvoicesReady };

    QWidget* buildPage();
    void orderTabs();
    QWidget* buildChoiceRow(QWidget* parent);
    QWidget* buildSummary(QWidget* parent);
    QWidget* buildButtons(QWidget* parent);
    void showBusiness();
    void showInvoices();
    void setTotal(double total);
    void onPaidTextChanged(const QString& text);
    void refusePaid();
    void showAmounts();
    void showError(const QString& text) const;
    void endSaving();

    const parties::Party m_party;
    const qint64 m_partyId;
    double m_totalAmount = 0;
    double m_paidAmount = 0;
    std::optional<SalesDuesInvoice> m_selectedInvoice;
    QList<SalesDuesInvoice> m_invoices;
    QDateTime m_selectedDate;
    bool m_saving = false;
    // An answer of the invoice list (data or a failure) has been handled: the total is known.
    bool m_totalKnown = false;
    // A collection may have been recorded: Save waits for the party's due read again.
    bool m_awaitingDue = false;
    bool m_tabOrderPending = false;

    QStackedWidget* m_stack = nullptr;
    QLabel* m_businessError = nullptr;
    QLabel* m_totalDue = nullptr;
    QStackedWidget* m_invoiceArea = nullptr;
    QLabel* m_invoiceError = nullptr;
    QComboBox* m_invoiceChoice = nullptr;
    PosModernTextField* m_date = nullptr;
    QToolButton* m_datePick = nullptr;
    QLabel* m_total = nullptr;
    QLineEdit* m_paid = nullptr;
    QLabel* m_left = nullptr;
    sales::MultiPaymentWidget* m_payments = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
    state::WatchHandle m_businessWatch;
    state::WatchHandle m_invoicesWatch;
};

} // namespace orvella::dues
