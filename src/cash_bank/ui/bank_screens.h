#pragma once

#include "cash_bank/ui/money_ui.h"
#include "core/records/bank_account_list_model.h"

#include <QCoroTask>
#include <QDate>
#include <QPointer>
#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedLayout;

namespace orvella::cash_bank {

// The accounts whose name, bank name, number or holder holds the query (trimmed, lower-cased),
// in the server's order.
QList<qsizetype> filterBanks(const QList<BankData>& banks, const QString& query);

// The bank account list: the search ("bankSearchField", Ctrl+F), the rows ("bankList"), each
// with View Details, Transactions, Edit and Delete behind its menu ("bankRowMenu": its actions
// button, right click, the menu key or Shift+F10; Delete starts the confirmed delete), and,
// with "bank_create_permit", "Deposit" ("bankDepositButton": the three transfer forms) and
// "Add Bank" ("addBankButton"). A read that fails shows its error with Retry ("bankListError").
class BankAccountListScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BankAccountListScreen)
public:
    explicit BankAccountListScreen(state::ProviderContainer& container, Clock* clock = nullptr, QWidget* parent = nullptr);
    ~BankAccountListScreen() override;
    QList<qsizetype> shownRows() const;
    void runAction(const QString& value, qsizetype source);
    void runAction(const QString& value, const BankData& bank);
    // The menu of the row at index, at globalAt; open until an entry is chosen, it is dismissed,
    // or a reload drops its account.
    void openRowMenu(const QModelIndex& index, const QPoint& globalAt);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sync();
    std::optional<BankData> bankById(const std::optional<JsonNumber>& id) const;
    QCoro::Task<void> confirmDelete(BankData bank);
    QCoro::Task<void> depositPopUp();

    state::ProviderContainer& m_container;
    Clock* m_clock;
    QList<BankData> m_banks;
    QLineEdit* m_search = nullptr;
    ui::MoneyRowsModel* m_model = nullptr;
    QListView* m_view = nullptr;
    QStackedLayout* m_stack = nullptr;
    ListPageFrame* m_frame = nullptr;
    ui::RowMenu<JsonNumber> m_rowMenu;
    bool m_deleting = false;
};

// The bank account form: "Account Display Name" ("bankNameField"), "Opening Balance"
// ("openingBalanceField"), "As of Date" ("asOfDateField", its calendar "asOfDateButton"), the
// details behind "Add more fields" ("moreFieldsToggle"), the invoice box ("showInInvoiceBox"),
// Reset or Cancel and Save ("bankSaveButton", busy while its request runs).
class AddEditNewBank final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddEditNewBank)
public:
    AddEditNewBank(state::ProviderContainer& container, std::optional<BankData> bank = std::nullopt, QWidget* parent = nullptr);
    bool isEditing() const { return m_bank.has_value(); }
    std::optional<QDate> chosenDate() const { return m_date; }
    void setChosenDate(std::optional<QDate> date);
    QCoro::Task<void> submit();
    void resetOrCancel();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool validate();

    state::ProviderContainer& m_container;
    std::optional<BankData> m_bank;
    std::optional<QDate> m_date;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_balance = nullptr;
    QLineEdit* m_dateField = nullptr;
    QLineEdit* m_number = nullptr;
    QLineEdit* m_ifsc = nullptr;
    QLineEdit* m_upi = nullptr;
    QLineEdit* m_bankName = nullptr;
    QLineEdit* m_holder = nullptr;
    QWidget* m_details = nullptr;
    QPushButton* m_toggle = nullptr;
    QCheckBox* m_invoice = nullptr;
    QLabel* m_nameError = nullptr;
    QLabel* m_balanceError = nullptr;
    QLabel* m_dateError = nullptr;
    QPushButton* m_save = nullptr;
    bool m_saving = false;
};

// One account's transactions of this year ("historyList"), the window fixed when it opens. A
// read that fails shows its error with Retry ("historyError") in place of the rows.
class BankTransactionHistoryScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BankTransactionHistoryScreen)
public:
    BankTransactionHistoryScreen(state::ProviderContainer& container, qint64 id, QString name, double balance,
        BankData bank, Clock* clock = nullptr, QWidget* parent = nullptr);
    ~BankTransactionHistoryScreen() override;
    QList<qsizetype> shownRows() const;

private:
    void sync();

    state::ProviderContainer& m_container;
    qint64 m_id;
    QDateTime m_start;
    QDateTime m_end;
    ui::MoneyRowsModel* m_model = nullptr;
    QListView* m_view = nullptr;
    QStackedLayout* m_stack = nullptr;
    ListPageFrame* m_frame = nullptr;
};

} // namespace orvella::cash_bank
