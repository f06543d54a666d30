#pragma once

#include "core/report/ui/period_list_screen.h"
#include "core/report/ui/report_card_grid.h"
#include "core/runtime/core_fwd.h"
#include "reports/logic/sale_report_rows.h"
#include "reports/ui/list_report_support.h"
#include "reports/ui/report_hooks.h"

namespace orvella::reports {

// The sales of a period with the products they hold: four figures (total sales, balance due,
// number of sales, quantity sold), one card per sale naming its first product, a search over
// the seller (or customer), the invoice number and the product names, and the sales report
// PDF of the period's whole list for users holding "sale-reports.read". Its dates start at
// the moment the screen opens.
//
// Object names: "itemSaleReport", "itemSaleReportPdf", "itemSaleEmpty", and the frame's.
class ItemSaleReport final : public PeriodListScreen<sales::SalesTransactionModel, SaleSearchIndex>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ItemSaleReport)
public:
    ItemSaleReport(AppContext& context, ReportHooks hooks, QWidget* parent = nullptr);
    ~ItemSaleReport() override;

    QList<sales::SalesTransactionModel> shownSales() const { return shownRecords(); }
    ReportSummaryCards* summary() const { return m_summary; }
    ReportCardGrid* cards() const { return listGrid(); }
    // The texts of shown card index, as painted.
    ItemSaleCard card(int index) const;

protected:
    void showState() override;

private:
    void paintCard(QPainter& painter, const QRect& rect, int index, bool cardHovered) const;

    ReportHooks m_hooks;
    ReportSummaryCards* m_summary = nullptr;
};

} // namespace orvella::reports
