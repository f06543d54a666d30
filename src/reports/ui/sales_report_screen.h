#pragma once

#include "core/report/report_list.h"
#include "core/report/ui/report_list_page.h"
#include "core/report/ui/report_screen_frame.h"
#include "reports/logic/sale_report_rows.h"
#include "reports/ui/list_report_support.h"
#include "reports/ui/report_hooks.h"

#include <QList>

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
    ReportSummaryCards* summary() const { return m_page->summary(); }
    ReportCardGrid* cards() const { return m_page->grid(); }

protected:
    void showState() override;

private:
    void paintCard(QPainter& painter, const QRect& rect, int index, bool cardHovered, int hovered) const;
    void openSale(int shownIndex, int action);

    ReportHooks m_hooks;
    ReportList<sales::SalesTransactionModel, SaleSearchIndex> m_sales;
    FunctionCardPainter m_painter;
    ReportListPage* m_page = nullptr;
};

} // namespace orvella::reports
