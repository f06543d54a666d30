#pragma once

#include "cash_bank/logic/entries/entry_records.h"
#include "core/report/ui/report_screen_frame.h"
#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "reports/ui/report_hooks.h"

#include <QList>
#include <QStringList>

class QLabel;

namespace orvella::reports {

// The business's income categories, numbered among the listed ones, with their count, a search
// by name and the PDF of every category. The screen checks its own right.
//
// Object names: "incomeCategoryReport", "incomeCategoryReportPdf", "incomeCategoryCount",
// "incomeCategoryTable" (#, Name), "incomeCategoryEmpty", "incomeCategoryError" with
// "incomeCategoryErrorText" and "incomeCategoryRetry", and the frame's names.
class IncomeCategoryReport final : public ReportScreenFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IncomeCategoryReport)
public:
    IncomeCategoryReport(AppContext& context, ReportHooks hooks, QWidget* parent = nullptr);
    ~IncomeCategoryReport() override;

    // The listed names with their badges ("#1 Salary").
    QStringList shownRows() const;

protected:
    void showState() override;

private:
    void exportPdf();

    ReportHooks m_hooks;
    QList<cash_bank::IncomeCategory> m_categories;
    QList<qsizetype> m_shown;
    QLabel* m_count = nullptr;
    ReportTable* m_table = nullptr;
    QLabel* m_empty = nullptr;
    QWidget* m_errorBox = nullptr;
    QLabel* m_errorText = nullptr;
    state::WatchHandle m_watch;
};

} // namespace orvella::reports
