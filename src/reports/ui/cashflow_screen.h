#pragma once

#include "core/report/ui/held_report_screen.h"
#include "reports/logic/cashflow_report.h"
#include "reports/ui/card_list_parts.h"
#include "reports/ui/report_hooks.h"

class QLabel;
class QTabBar;

namespace orvella::reports {

// The money that came in and went out in a period as the server records it: three cards (cash
// in, cash out, running cash), the cash-in and cash-out tabs with their counts over the whole
// answer, the rows of the held tab that the search finds (party, invoice, platform, payment)
// and their total; its PDF holds every row with the running cash column. An error offers
// Retry. Back puts Home alone on the navigator.
//
// Object names: "cashflowScreen", "cashflowPage" (the data page), "cashflowPdf", "cashflowCard0".."2", "cashflowTabs",
// "cashflowRows" (the painted rows), "cashflowEmpty", "cashflowFooter".
class CashflowScreen final : public HeldReportScreen<CashflowModel>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CashflowScreen)
public:
    CashflowScreen(AppContext& context, ReportHooks hooks, QWidget* parent = nullptr);
    ~CashflowScreen() override;

    // The held type: "credit" (cash in) or "debit" (cash out).
    QString selectedType() const { return m_type; }

protected:
    void showModel(const CashflowModel& model) override;
    void showRows() override;
    bool listEmpty(const CashflowModel& model) const override { return model.data.isEmpty(); }

private:
    ReportHooks m_hooks;
    QString m_type = QString::fromLatin1(kCashIn);
    QList<QLabel*> m_cards;
    QTabBar* m_tabs = nullptr;
    QLabel* m_header = nullptr;
    QList<CashflowData> m_listed;
    RowCardPainter<CashflowData> m_painter;
    card_list::CardListBody m_body;
};

} // namespace orvella::reports
