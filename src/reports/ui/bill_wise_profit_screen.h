#pragma once

#include "core/report/ui/held_report_screen.h"
#include "core/runtime/core_fwd.h"
#include "reports/logic/bill_wise_profit_report.h"
#include "reports/ui/report_hooks.h"

#include <QColor>
#include <QList>

#include <memory>
#include <optional>

class QLabel;

namespace orvella::reports {

// The details sheet of one bill: "Invoice: <number> - <customer>" with a close button, the
// column titles (Item Name, Qty, Purch or the language's "Purchase", Sale Price, Profit, Loss
// at 4 : 3 : 3 : 3 : 3 : 3), one line per item line of the bill (scrolling when there are
// many) and the totals line. It shows what came with the bill and asks the server nothing.
//
// Object names: "testModal", "testModalTitle", "testModalClose", "testModalHead0".."5",
// "testModalLines" (one "testModalLine" per item line, its cells "testModalCell0".."5"),
// "testModalTotal0".."5".
class TestModal final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TestModal)
public:
    explicit TestModal(const bill_wise::TransactionModel& bill, QWidget* parent = nullptr);
    ~TestModal() override;

Q_SIGNALS:
    void closeRequested();
};

// One figure line of a bill's card: "<caption><value>", the value in its colour and weight.
struct BillFigure
{
    QString caption;
    QString value;
    QColor colour;
    bool strong = false;
};
// The sale invoices of a period with their sales amount and the server's profit or loss: the
// period's total profit and loss in two cards, then one card per bill, in the server's order;
// a tap on a card opens its details sheet. The PDF and the spreadsheet hold every bill. An
// error offers Retry.
//
// Object names: "billWiseProfitScreen", "billWiseProfitPage" (the data page),
// "billWiseProfitPdf", "billWiseProfitExcel", "billWiseProfitCard", "billWiseLossCard",
// "billWiseProfitRows" (the painted bills, see cardFigures).
class BillWiseProfitScreen final : public HeldReportScreen<bill_wise::BillWiseLossProfitReportModel>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BillWiseProfitScreen)
public:
    BillWiseProfitScreen(AppContext& context, ReportHooks hooks, QWidget* parent = nullptr);
    ~BillWiseProfitScreen() override;

    // Opens the details sheet of bill along the bottom of the window; it closes by its button,
    // Escape or a tap beside it.
    OverlayDialog* handleShowInvoiceDetails(const bill_wise::TransactionModel& bill);
    // The figure lines painted on the card of the index-th bill (none past the end).
    QList<BillFigure> cardFigures(int index) const;

protected:
    void showModel(const bill_wise::BillWiseLossProfitReportModel& model) override;
    bool listEmpty(const bill_wise::BillWiseLossProfitReportModel& model) const override { return model.data.isEmpty(); }

private:
    void exportExcel();

    ReportHooks m_hooks;
    QLabel* m_profit = nullptr;
    QLabel* m_loss = nullptr;
    class Painter;
    std::unique_ptr<Painter> m_painter;
    ReportCardGrid* m_grid = nullptr;
};

} // namespace orvella::reports
