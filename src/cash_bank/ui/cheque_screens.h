#pragma once

#include "cash_bank/logic/cheques_list_model.h"
#include "cash_bank/ui/money_ui.h"

#include <QCoroTask>
#include <QDate>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QStackedLayout;
class QTabBar;

namespace orvella::cash_bank {

// The received cheques: the tabs All, Open and Closed ("chequeTabs") over one list view
// ("chequeList"); each entry's button, Deposit for an open cheque and Re-Open for a closed one,
// runs its action (so do right click, the menu key, Shift+F10 and Return). F5 or Ctrl+R reloads;
// a read that fails shows its error with Retry ("chequeError") in place of the list.
class ChequesListScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChequesListScreen)
public:
    explicit ChequesListScreen(state::ProviderContainer& container, Clock* clock = nullptr, QWidget* parent = nullptr);
    ~ChequesListScreen() override;
    void setTab(ChequeTab tab);
    QList<qsizetype> shownRows() const;
    void runAction(qsizetype source);
    QCoro::Task<void> showOpenDialog(qsizetype source);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sync();
    void fill();

    state::ProviderContainer& m_container;
    YearWindow m_window;
    QList<ChequeTransactionData> m_rows;
    QList<qsizetype> m_shown;
    QList<ui::MoneyRow> m_entries; // by index into m_rows; made for the shown ones
    ChequeTab m_tab = ChequeTab::All;
    QTabBar* m_tabs = nullptr;
    ui::MoneyRowsModel* m_model = nullptr;
    QListView* m_view = nullptr;
    QStackedLayout* m_stack = nullptr;
    ListPageFrame* m_frame = nullptr;
    bool m_failed = false;
    bool m_reopening = false;
};

// The deposit of one cheque: its details, "Deposit To" ("depositToBox": Cash, then the accounts),
// "Transfer Date" ("transferDateField"), "Description" and Reset / Send ("sendButton", busy while
// its request runs). Accounts without an id are not offered. When the accounts cannot be read,
// their error with Retry ("depositBanksError") stands in place of the form.
class TransferChequeDepositScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TransferChequeDepositScreen)
public:
    TransferChequeDepositScreen(state::ProviderContainer& container, ChequeTransactionData cheque, QWidget* parent = nullptr);
    ~TransferChequeDepositScreen() override;
    QCoro::Task<void> submit();
    void resetForm();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void sync();

    state::ProviderContainer& m_container;
    ChequeTransactionData m_cheque;
    QList<BankData> m_destinations;
    bool m_ready = false;
    QDate m_date;
    QStackedLayout* m_stack = nullptr;
    ListPageFrame* m_frame = nullptr;
    QComboBox* m_destination = nullptr;
    QLineEdit* m_dateField = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QLabel* m_destinationError = nullptr;
    QPushButton* m_send = nullptr;
    bool m_saving = false;
};

} // namespace orvella::cash_bank
