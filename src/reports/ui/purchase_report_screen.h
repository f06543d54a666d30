#pragma once

#include "core/report/ui/period_card_list_screen.h"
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
class PurchaseReportScreen final : public PeriodCardListScreen<purchases::PurchaseTransaction, UserInvoiceIndex>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PurchaseReportScreen)
public:
    enum CardAction { Print = 0, Pdf, Download, Share };

    PurchaseReportScreen(AppContext& context, ReportHooks hooks, QWidget* parent = nullptr);
    ~PurchaseReportScreen() override;

    QList<purchases::PurchaseTransaction> shownPurchases() const { return shownRecords(); }

protected:
    void showState() override;

private:
    void paintCard(QPainter& painter, const QRect& rect, int index, bool cardHovered, int hovered) const;
    void runAction(const purchases::PurchaseTransaction& purchase, const BusinessInformationModel& shop, int action);

    ReportHooks m_hooks;
};

} // namespace orvella::reports
