#pragma once

#include "core/report/ui/report_card_grid.h"
#include "core/report/ui/report_screen_frame.h"
#include "core/runtime/core_fwd.h"
#include "reports/logic/transaction_model.h"
#include "reports/ui/list_report_support.h"
#include "reports/ui/report_hooks.h"

#include <QStringList>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace orvella::reports {

// Every money movement of a period, narrowed on request to one kind and one party: the
// server's three sums, one row per transaction (a view over the answer), the total below and
// the PDF of the list.
//
// Object names: "allTransactionReport", "allTransactionReportPdf", "transactionKind",
// "transactionParty", "transactionRows" (the rows "reportCards"), "transactionsEmpty",
// "transactionsError" with "transactionsErrorText" and "transactionsRetry",
// "transactionsTotal".
class AllTransactionReport final : public ReportScreenFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AllTransactionReport)
public:
    AllTransactionReport(AppContext& context, ReportHooks hooks, QWidget* parent = nullptr);
    ~AllTransactionReport() override;

    // The key of the present state.
    TransactionFilteredModel filterKey() const;
    // The three columns of row index as shown: name, date, kind, amount.
    QStringList rowTexts(int index) const;
    int rowCount() const { return int(m_model.rows().size()); }
    ReportSummaryCards* summary() const { return m_summary; }
    ReportCardGrid* rows() const { return m_grid; }
    QComboBox* kindBox() const { return m_kindBox; }
    QComboBox* partyBox() const { return m_partyBox; }

protected:
    void showState() override;

private:
    void fillParties();
    void paintRow(QPainter& painter, const QRect& rect, int index) const;

    ReportHooks m_hooks;
    QString m_kind = QStringLiteral("all_transaction");
    std::optional<QString> m_party;
    TransactionModel m_model;
    FunctionCardPainter m_painter;
    state::WatchHandle m_partiesWatch;
    QComboBox* m_kindBox = nullptr;
    QComboBox* m_partyBox = nullptr;
    QStackedWidget* m_page = nullptr;
    ReportSummaryCards* m_summary = nullptr;
    ReportCardGrid* m_grid = nullptr;
    QVBoxLayout* m_emptyColumn = nullptr;
    QLabel* m_errorText = nullptr;
    QWidget* m_totalBar = nullptr;
    QLabel* m_total = nullptr;
};

} // namespace orvella::reports
