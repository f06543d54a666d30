#pragma once

#include "core/report/ui/period_list_screen.h"
#include "core/report/ui/report_card_grid.h"
#include "reports/logic/purchase_report_rows.h"
#include "reports/ui/list_report_support.h"
#include "reports/ui/report_hooks.h"

#include <QList>

namespace orvella::reports {

// "Product Wise Purchase": one table row per purchase of the period with its first line's
// product and quantity, its invoice number, supplier, date and total; a search over the
// recording user's name and the invoice number; a tap opens the purchase's invoice; the PDF of
// the whole period. It shares the purchase report's list, so equal periods ask once.
//
// Object names: "itemPurchaseReport", "itemPurchaseReportPdf", "itemPurchaseTable" (the
// heading "itemPurchaseHeading" and the rows "reportCards"), "itemPurchaseEmpty".
class ItemPurchaseReport final : public PeriodListScreen<purchases::PurchaseTransaction, UserInvoiceIndex>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ItemPurchaseReport)
public:
    ItemPurchaseReport(AppContext& context, ReportHooks hooks, QWidget* parent = nullptr);
    ~ItemPurchaseReport() override;

    // The cells of shown row index, in column order.
    QStringList rowCells(int index) const;
    int shownCount() const { return records().shownCount(); }
    ReportCardGrid* rows() const { return listGrid(); }

protected:
    void showState() override;

private:
    void paintRow(QPainter& painter, const QRect& rect, int index, bool hovered) const;

    ReportHooks m_hooks;
};

} // namespace orvella::reports
