#pragma once

#include "core/records/bank_account_list_model.h"
#include "core/records/payments_transaction.h"
#include "core/state/async_value.h"
#include "core/state/watch_handle.h"
#include "core/records/payment_entry.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace orvella::state {
class ProviderContainer;
} // namespace orvella::state

namespace orvella::sales {

class PaymentRow;

// How a form sets up its payment section.
struct MultiPaymentOptions {
    bool showChequeOption = false; // offer "Cheque"
    bool showWalletOption = false; // offer "Wallet"
    // Amounts are read-only and there is no "Add Payment": the single row follows the owner's
    // amount field (payroll, returns).
    bool singlePaymentMode = false;
    // No row's type can be changed (an existing payroll).
    bool lockPaymentType = false;
    // After a row was added or removed.
    std::function<void()> onPaymentsChanged;
    // Payments of the record being edited: one row each. None: one "Cash" row.
    QList<PaymentsTransaction> initialPayments;
};

// The payment section of a form: one amount split over one or several payment types (cash, a
// wallet, a cheque, the business's bank accounts). It is tied to one amount field of its owner:
// the rows' sum is written into that field with two decimals, and while there is a single row,
// whatever is typed into the owner's field is copied into it. A change the section makes itself
// never comes back the other way. Rows are added with "Add Payment" and removed with their
// delete button; one always remains.
//
// The type choices come from bankListProvider: while it loads a progress bar stands in for the
// rows, on failure "Error loading banks: <error>" (the rows keep their values and come back when
// the list loads).
//
//   auto* section = new MultiPaymentWidget(container, paidField, {.showWalletOption = true}, form);
//   ...
//   if (section->validate()) body["payments"] = section->paymentsJsonText();
//
// The owner keeps its amount field; the section only listens to it. Object names:
// "multiPaymentTitle", "paymentBanksLoading", "paymentBanksError", "addPaymentButton", and per
// row those of PaymentRow.
class MultiPaymentWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MultiPaymentWidget)

public:
    MultiPaymentWidget(state::ProviderContainer& container, QLineEdit* totalAmountController,
        MultiPaymentOptions options = {}, QWidget* parent = nullptr);
    ~MultiPaymentWidget() override;

    // The rows, in screen order.
    QList<PaymentEntry> payments() const;
    // The JSON text of the rows' maps, in order, as requests carry them.
    QString paymentsJsonText() const;
    qsizetype rowCount() const { return qsizetype(m_rows.size()); }

    // Shows the rows' messages ("Required" for a row without type or amount, "Invalid" for a
    // negative amount); true when every row passes.
    bool validate();

    // The switches may change while the section is shown; they apply at once.
    void setShowChequeOption(bool show);
    void setShowWalletOption(bool show);
    void setSinglePaymentMode(bool single);
    void setLockPaymentType(bool locked);
    void setOnPaymentsChanged(std::function<void()> callback);

    // The buttons' actions, as a click runs them.
    void addPaymentRow();
    void removePaymentRow(qsizetype index);

    static constexpr char kLastRowRefused[] = "At least one payment method is required";

private:
    PaymentRow* appendRow(PaymentEntry entry);
    void showBanks(const state::AsyncValue<cash_bank::BankListModel>& banks);
    void refreshRows();
    void onTotalAmountSync();
    void calculateTotalsFromPayments();
    void paymentsChanged();

    state::ProviderContainer& m_container;
    QPointer<QLineEdit> m_total;
    MultiPaymentOptions m_options;
    std::vector<PaymentRow*> m_rows;
    bool m_isSyncing = false;
    bool m_leaving = false;
    QList<cash_bank::BankData> m_banks;

    QLabel* m_title;
    QProgressBar* m_loading;
    QLabel* m_error;
    QWidget* m_body;
    QWidget* m_rowsBox;
    QPushButton* m_add;
    state::WatchHandle m_banksWatch;
};

} // namespace orvella::sales
