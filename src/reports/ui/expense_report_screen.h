#pragma once

#include "cash_bank/logic/entries/entry_records.h"
#include "core/report/report_document.h"
#include "core/report/ui/report_screen_frame.h"
#include "core/report/ui/entry_report_parts.h"
#include "reports/ui/report_hooks.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>

namespace orvella::reports {

// The expenses of a period: a search over what they were for, their total and the expense
// form, and the PDF and spreadsheet of the period's whole list. The screen checks its own
// right; without it only the denied card shows.
//
// Object names: "expenseReport", "expenseReportPdf", "expenseReportExcel", "expenseTable"
// (For, Category, Date, Amount), "expenseEmpty", "expenseError" with "expenseErrorText" and "expenseRetry", "expenseTotalBar" with "expenseTotal" and
// "expenseAdd", and the frame's names.
class ExpenseReport final : public ReportScreenFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExpenseReport)
public:
    ExpenseReport(AppContext& context, ReportHooks hooks, bool isReport = false, QWidget* parent = nullptr);
    ~ExpenseReport() override;

    QList<cash_bank::Expense> shownExpenses() const;

protected:
    void showState() override;

private:
    QCoro::Task<void> addExpense();

    ReportHooks m_hooks;
    QList<cash_bank::Expense> m_expenses;
    QList<qsizetype> m_shown;
    entry_report::Body m_body;
};

} // namespace orvella::reports
