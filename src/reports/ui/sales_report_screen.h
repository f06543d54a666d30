#pragma once

#include "core/report/ui/report_card_grid.h"
#include "core/report/ui/report_screen_frame.h"
#include "reports/logic/sale_report_rows.h"
#include "reports/ui/report_hooks.h"

#include <QList>

#include <memory>
#include <vector>

class QStackedWidget;
class QVBoxLayout;

namespace orvella {
class ReportSummaryCards;
}

namespace orvella::reports {

// The sales of a period: four figures (total, paid, due, count), one card per sale with its
// invoice actions, a search over the seller's name and the invoice number, and the PDF and
// spreadsheet exports of the period's whole list.
//
// Object names: "salesReportScreen", "salesReportPdf", "salesReportExcel", "salesReportEmpty",
// the frame's and the summary's names, the card grid "reportCards". Card buttons, in order:
// "PDF Invoice", "Print Invoice", "Share", "View Details".
class SalesReportScreen final : public ReportScreenFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SalesReportScreen)
public:
    enum CardAction { PdfInvoice = 0, PrintInvoice, Share, ViewDetails };

    SalesReportScreen(AppContext& context, ReportHooks hooks, QWidget* parent = nullptr);
    ~SalesReportScreen() override;

    // The sales shown (after the search), in the server's order.
    QList<sales::SalesTransactionModel> shownSales() const;
    ReportSummaryCards* summary() const { return m_summary; }
    ReportCardGrid* cards() const { return m_grid; }

protected:
    void showState() override;

private:
    class Painter;
    void exportPdf();
    void exportExcel();
    void openSale(int shownIndex, int action);

    ReportHooks m_hooks;
    QList<sales::SalesTransactionModel> m_sales;
    SaleSearchIndex m_index;
    std::vector<int> m_shown;
    std::unique_ptr<Painter> m_painter;
    QStackedWidget* m_page = nullptr;
    QVBoxLayout* m_emptyColumn = nullptr;
    ReportSummaryCards* m_summary = nullptr;
    ReportCardGrid* m_grid = nullptr;
};

} // namespace orvella::reports
