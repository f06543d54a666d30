#pragma once

#include "cash_bank/logic/cash_transaction_list_model.h"
#include "cash_bank/ui/money_ui.h"
#include "core/records/bank_account_list_model.h"

#include <QCoroTask>
#include <QDate>
#include <QString>
#include <QWidget>

#include <optional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedLayout;
class QToolButton;

namespace orvella::cash_bank {

class ReusableImagePicker;

// The five forms that move money: the cash adjustment (AdjustCashBalanceScreen) and the
// cash-to-bank transfer (CashToBankTransferScreen), which also edit a cash record, and the bank
// adjustment (AdjustBankBalanceScreen), bank-to-bank (BankToBankTransferScreen) and bank-to-cash
// (BankToCashTransferScreen) transfers. One page with the fields its kind needs: the choices,
// "Amount" ("amountField"), the date ("dateField", its calendar "dateButton"), "Description"
// ("descriptionField") and the attachment; the secondary button ("secondaryButton": Reset or
// Cancel) and Save or Update ("saveButton"), busy while its request runs. Return saves, Escape
// closes, Alt+Down opens a list or the date picker. A bank form whose accounts cannot be read
// shows that error with Retry ("formBanksError") in place of its fields.
class MoneyTransferForm final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MoneyTransferForm)
public:
    enum class Kind { AdjustCash, CashToBank, AdjustBank, BankToBank, BankToCash };

    MoneyTransferForm(state::ProviderContainer& container, Kind kind,
        std::optional<TransactionData> transaction = std::nullopt, QWidget* parent = nullptr);
    ~MoneyTransferForm() override;

    Kind kind() const { return m_kind; }
    bool isEditing() const { return m_transaction.has_value(); }
    // The chosen date, none until set.
    std::optional<QDate> chosenDate() const { return m_date; }
    void setChosenDate(std::optional<QDate> date);
    // The adjustment's code: "credit" or "debit".
    QString adjustmentCode() const;

    QCoro::Task<void> submit();
    void resetForm();
    QCoro::Task<void> selectDate();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildBankChoices();
    void syncBanks();
    bool validate();
    std::optional<BankData> chosenBank(QComboBox* box) const;
    void disableOther(QComboBox* changed, QComboBox* other);
    void chooseType(bool credit);

    state::ProviderContainer& m_container;
    Kind m_kind;
    std::optional<TransactionData> m_transaction;
    QList<BankData> m_banks;
    bool m_banksReady = false;
    std::optional<QDate> m_date;
    std::optional<QString> m_file;
    std::optional<QString> m_keptImage;
    bool m_credit = true;
    bool m_saving = false;
    bool m_bankInitialised = false;

    QStackedLayout* m_stack = nullptr;
    ListPageFrame* m_frame = nullptr;
    QWidget* m_formPage = nullptr;
    QWidget* m_form = nullptr;
    QComboBox* m_from = nullptr;
    QComboBox* m_to = nullptr;
    QComboBox* m_type = nullptr;
    QPushButton* m_addCash = nullptr;
    QPushButton* m_reduceCash = nullptr;
    QLineEdit* m_amount = nullptr;
    QLabel* m_amountError = nullptr;
    QLineEdit* m_dateField = nullptr;
    QLabel* m_dateError = nullptr;
    QLabel* m_choiceError = nullptr;
    QLabel* m_toError = nullptr;
    QPlainTextEdit* m_description = nullptr;
    ReusableImagePicker* m_picker = nullptr;
    QPushButton* m_save = nullptr;
};

} // namespace orvella::cash_bank
