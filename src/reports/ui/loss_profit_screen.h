#pragma once

#include "core/report/ui/held_report_screen.h"
#include "reports/logic/loss_profit_model.h"
#include "reports/ui/report_hooks.h"

class QLabel;
class QVBoxLayout;

namespace orvella::reports {

// The profit and loss of a period as the server computes it: three overview cards, the income
// types with the gross profit, the expense types with their total, and the net profit line;
// its PDF in the report document frame. Only users holding "loss-profit-reports.read" see it
// (and only they make its request). Back puts Home alone on the navigator.
//
// Object names: "lossProfitScreen", "lossProfitPdf", "lossProfitCards" (the values
// "lossProfitCard0".."2"), "lossProfitIncome" and "lossProfitExpense" (rows of labels),
// "lossProfitNet".
class LossProfitScreen final : public HeldReportScreen<LossProfitModel>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LossProfitScreen)
public:
    LossProfitScreen(AppContext& context, ReportHooks hooks, QWidget* parent = nullptr);
    ~LossProfitScreen() override;

    // The texts of the shown report, top to bottom (cards, income rows, expense rows, net).
    QStringList shownTexts() const;

protected:
    void showState() override;
    void showModel(const LossProfitModel& model) override;
    bool listEmpty(const LossProfitModel& model) const override;

private:
    ReportHooks m_hooks;
    QList<QLabel*> m_cards;
    QWidget* m_income = nullptr;
    QWidget* m_expense = nullptr;
    QVBoxLayout* m_incomeRows = nullptr;
    QVBoxLayout* m_expenseRows = nullptr;
    QLabel* m_net = nullptr;
};

} // namespace orvella::reports
