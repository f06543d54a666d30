#pragma once

#include "core/report/ui/report_card_grid.h"
#include "core/report/ui/report_screen_frame.h"
#include "core/runtime/core_fwd.h"
#include "reports/logic/transaction_model.h"
#include "reports/ui/list_report_support.h"
#include "reports/ui/report_hooks.h"

#include <QStringList>

#include <vector>

class QLabel;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

namespace orvella::reports {

// The money movements of a period split into money in ("credit") and money out ("debit"),
// the server's two totals, and the PDF of every row of both kinds. The chosen kind survives
// every reload, and the tab bar always shows it.
//
// Object names: "dayBookReport", "dayBookReportPdf", "dayBookTabs", "dayBookHeader",
// "dayBookEmpty", the rows "reportCards".
class DayBookReport final : public ReportScreenFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DayBookReport)
public:
    DayBookReport(AppContext& context, ReportHooks hooks, QWidget* parent = nullptr);
    ~DayBookReport() override;

    // "credit" or "debit".
    const QString& selectedType() const { return m_type; }
    int shownCount() const { return int(m_shown.size()); }
    // Details, date, kind and amount of shown row index.
    QStringList rowTexts(int index) const;
    QTabBar* tabs() const { return m_tabs; }
    ReportSummaryCards* summary() const { return m_summary; }

protected:
    void showState() override;

private:
    void paintRow(QPainter& painter, const QRect& rect, int index) const;

    ReportHooks m_hooks;
    QString m_type = QStringLiteral("credit");
    TransactionModel m_model;
    std::vector<int> m_shown;
    FunctionCardPainter m_painter;
    ReportSummaryCards* m_summary = nullptr;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_page = nullptr;
    QVBoxLayout* m_emptyColumn = nullptr;
    QLabel* m_amountHead = nullptr;
    ReportCardGrid* m_grid = nullptr;
};

} // namespace orvella::reports
