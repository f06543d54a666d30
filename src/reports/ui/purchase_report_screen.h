#pragma once

#include "core/report/report_list.h"
#include "core/report/ui/report_list_page.h"
#include "core/report/ui/report_screen_frame.h"
#include "reports/logic/purchase_report_rows.h"
#include "reports/ui/list_report_support.h"
#include "reports/ui/report_hooks.h"

#include <QList>

namespace orvella::reports {

// The purchases of a period: what was bought and what is still owed, a search over the
// recording user's name and the invoice number, one card per purchase with its invoice
// actions, and the PDF and spreadsheet exports of the period's whole list.
//
// Object names: "purchaseReportScreen", "purchaseReportPdf", "purchaseReportExcel",
// "purchaseReportEmpty", the frame's and the summary's names, the cards "reportCards". Card
// buttons, in order: Print (nothing on the desktop), PDF, Download, Share.
class PurchaseReportScreen final : public ReportScreenFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PurchaseReportScreen)
public:
    enum CardAction { Print = 0, Pdf, Download, Share };

    PurchaseReportScreen(AppContext& context, ReportHooks hooks, QWidget* parent = nullptr);
    ~PurchaseReportScreen() override;

    QList<purchases::PurchaseTransaction> shownPurchases() const;
    ReportSummaryCards* summary() const { return m_page->summary(); }
    ReportCardGrid* cards() const { return m_page->grid(); }

protected:
    void showState() override;

private:
    void paintCard(QPainter& painter, const QRect& rect, int index, bool cardHovered, int hovered) const;
    void runAction(int index, int action);

    ReportHooks m_hooks;
    ReportList<purchases::PurchaseTransaction, UserInvoiceIndex> m_purchases;
    FunctionCardPainter m_painter;
    ReportListPage* m_page = nullptr;
};

} // namespace orvella::reports
