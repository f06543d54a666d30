#pragma once

#include "cash_bank/logic/entries/entry_records.h"
#include "core/report/report_document.h"
#include "core/report/ui/report_screen_frame.h"
#include "core/report/ui/entry_report_parts.h"
#include "core/runtime/core_fwd.h"
#include "reports/ui/report_hooks.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>

namespace orvella::reports {

// The income entries of a period: the total, count and average cards, a search over the
// purpose and the category, the total bar (with the income form unless opened from the reports
// menu), the PDF of the period's whole list and the spreadsheet of the listed entries. The
// screen checks its own right: without it the denied card shows and the frame hides the exports
// (an export that runs all the same answers with a red snack bar).
//
// Object names: "incomeReport", "incomeReportPdf", "incomeReportExcel", "incomeCards",
// "incomeTable" (For, Category, Date, Amount), "incomeEmpty", "incomeError" with
// "incomeErrorText" and "incomeRetry", "incomeTotalBar" with "incomeTotal" and "incomeAdd",
// and the frame's names.
class IncomeReport final : public ReportScreenFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IncomeReport)
public:
    IncomeReport(AppContext& context, ReportHooks hooks, bool isReport = false,
                 QWidget* parent = nullptr);
    ~IncomeReport() override;

    QList<cash_bank::Income> shownIncomes() const;
    ReportSummaryCards* cards() const { return m_cards; }

protected:
    void showState() override;

private:
    QCoro::Task<void> addIncome();
    // Runs make once the user holds the right (else the refusal), the document services and the
    // business record are at hand and entries is not empty (else genPdfWarn).
    void exportEntries(const QList<cash_bank::Income>& entries,
                       const std::function<void(const DocumentServices&, const ReportBusiness&)>& make);
    void exportPdf();
    void exportExcel();

    ReportHooks m_hooks;
    bool m_isReport = false;
    QList<cash_bank::Income> m_incomes;
    QList<qsizetype> m_shown;
    ReportSummaryCards* m_cards = nullptr;
    entry_report::Body m_body;
};

} // namespace orvella::reports
