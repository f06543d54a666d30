#pragma once

#include "core/report/ui/period_card_list_screen.h"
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
class SalesReportScreen final : public PeriodCardListScreen<sales::SalesTransactionModel, SaleSearchIndex>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SalesReportScreen)
public:
    enum CardAction { PdfInvoice = 0, PrintInvoice, Share, ViewDetails };

    SalesReportScreen(AppContext& context, ReportHooks hooks, QWidget* parent = nullptr);
    ~SalesReportScreen() override;

    // The sales shown (after the search), in the server's order.
    QList<sales::SalesTransactionModel> shownSales() const { return shownRecords(); }

protected:
    void showState() override;

private:
    void paintCard(QPainter& painter, const QRect& rect, int index, bool cardHovered, int hovered) const;
    void openSale(const sales::SalesTransactionModel& sale, const BusinessInformationModel& shop, int action);

    ReportHooks m_hooks;
};

} // namespace orvella::reports
