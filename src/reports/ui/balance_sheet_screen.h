#pragma once

#include "core/report/ui/report_card_grid.h"
#include "core/report/ui/held_report_screen.h"
#include "reports/logic/balance_sheet.h"
#include "reports/ui/report_hooks.h"

class QLabel;

namespace orvella::reports {

// The assets of a period as the server lists them, valued on the client: three cards (the
// server's total, the number of records and the average over all of them), a search over the
// names, one card per listed asset (painted as it scrolls into view) and a footer with the
// listed rows' count and sum. Its PDF holds every asset with the server's total. An error
// offers Retry. Back puts Home alone on the navigator.
//
// Object names: "balanceSheetScreen", "balanceSheetPage" (the data page), "balanceSheetPdf",
// "balanceSheetCard0".."2" (the card values), "balanceSheetHeader", "balanceSheetRows" (the
// cards of the listed rows), "balanceSheetEmpty", "balanceSheetFooter" with
// "balanceSheetFooterLabel" and "balanceSheetFooterSum".
class BalanceSheetScreen final : public HeldReportScreen<BalanceSheetModel>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BalanceSheetScreen)
public:
    BalanceSheetScreen(AppContext& context, ReportHooks hooks, QWidget* parent = nullptr);
    ~BalanceSheetScreen() override;

    // The rows the list shows, in order.
    const QList<AssetData>& listed() const { return m_listed; }
    ReportCardGrid* rows() const { return m_grid; }

protected:
    void showModel(const BalanceSheetModel& model) override;
    void showRows() override;
    bool listEmpty(const BalanceSheetModel& model) const override { return model.assetDatas.isEmpty(); }

private:
    ReportHooks m_hooks;
    QList<AssetData> m_listed;
    RowCardPainter<AssetData> m_painter;
    QList<QLabel*> m_cards;
    ReportCardGrid* m_grid = nullptr;
    QWidget* m_empty = nullptr;
    QLabel* m_footerLabel = nullptr;
    QLabel* m_footerSum = nullptr;
};

} // namespace orvella::reports
