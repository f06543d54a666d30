#pragma once

#include "cash_bank/logic/cash_filter.h"
#include "cash_bank/logic/cash_transaction_list_model.h"
#include "cash_bank/ui/money_ui.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QListView;
class QStackedLayout;

namespace orvella::cash_bank {

class ChequesFilterSearch;
// The cash book: the server's balance ("cashBalance"), the search and period bar, the rows that
// pass it ("cashList", a view over a model; "noCashRows" when none pass) and the bottom bar's
// "Transfer" ("cashTransferButton") and "Adjust Cash" ("adjustCashButton"). A row's menu
// ("cashRowMenu": its actions button, right click, the menu key or Shift+F10) offers View
// Details, Edit (the two cash kinds) and Delete for that row's record; Delete on a row starts the
// confirmed delete; F5 or Ctrl+R reloads. A read that fails shows its error with Retry
// ("cashError") in place of the balance and the rows.
class CashInHandScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CashInHandScreen)
public:
    explicit CashInHandScreen(state::ProviderContainer& container, Clock* clock = nullptr, QWidget* parent = nullptr);
    ~CashInHandScreen() override;

    // The rows on screen, as indexes into the provider's list.
    QList<qsizetype> shownRows() const;
    ChequesFilterSearch* filterBar() const { return m_bar; }
    void handleFilterChange(const CashFilterState& state);

    void viewRow(const TransactionData& row);
    void editRow(const TransactionData& row);
    QCoro::Task<void> confirmAndDeleteTransaction(qint64 id);
    // The menu of the row at index, at globalAt; open until an entry is chosen, it is dismissed,
    // or a reload drops its record.
    void openRowMenu(const QModelIndex& index, const QPoint& globalAt);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sync();
    std::optional<qsizetype> currentSource() const;
    std::optional<TransactionData> rowById(std::optional<qint64> id) const;

    state::ProviderContainer& m_container;
    CashFilterState m_filter;
    QList<TransactionData> m_rows;
    CashRowIndex m_index;
    QList<ui::MoneyRow> m_shownRows; // one per row of m_rows
    ChequesFilterSearch* m_bar = nullptr;
    ui::MoneyRowsModel* m_model = nullptr;
    QListView* m_view = nullptr;
    QLabel* m_balance = nullptr;
    QLabel* m_empty = nullptr;
    QStackedLayout* m_stack = nullptr;
    ListPageFrame* m_frame = nullptr;
    ui::RowMenu<qint64> m_rowMenu;
    bool m_deleting = false;
};

} // namespace orvella::cash_bank
