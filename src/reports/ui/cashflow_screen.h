#pragma once

#include "reports/logic/cashflow_report.h"
#include "reports/ui/report_hooks.h"
#include "reports/ui/tabbed_rows_screen.h"

class QLabel;

namespace orvella::reports {

// The money that came in and went out in a period as the server records it: three cards (cash
// in, cash out, running cash), the cash-in and cash-out tabs with their counts over the whole
// answer, the rows of the held tab that the search finds (party, invoice, platform, payment)
// and their total; its PDF holds every row with the running cash column. An error offers
// Retry. Back puts Home alone on the navigator.
//
// Object names: "cashflowScreen", "cashflowPage" (the data page), "cashflowPdf", "cashflowCard0".."2", "cashflowTabs",
// "cashflowRows" (the painted rows), "cashflowEmpty", "cashflowFooter".
class CashflowScreen final : public TabbedRowsScreen<CashflowModel, CashflowData>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CashflowScreen)
public:
    CashflowScreen(AppContext& context, ReportHooks hooks, QWidget* parent = nullptr);
    ~CashflowScreen() override;

    // The held type: "credit" (cash in) or "debit" (cash out).
    QString selectedType() const { return QString::fromLatin1(tab() == 1 ? kCashOut : kCashIn); }

protected:
    void showModel(const CashflowModel& model) override;
    void showRows() override;
    bool listEmpty(const CashflowModel& model) const override { return model.data.isEmpty(); }

private:
    ReportHooks m_hooks;
    QList<QLabel*> m_cards;
    QLabel* m_header = nullptr;
};

} // namespace orvella::reports
