#pragma once

#include "core/report/ui/held_report_screen.h"
#include "reports/logic/product_history_report.h"
#include "reports/ui/report_hooks.h"

namespace orvella::reports {

class ProductHistoryTable;

// The products of a period with the quantities bought and sold and the stock left: the sale
// history (each name over its sale price) or the purchase history (over its cost, sold and
// remaining grouped). Both read one answer, so equal periods share one request. A line opens
// the product's own history of that kind (starting at "today"); a line without a product id
// opens nothing. An error offers Retry.
//
// Object names: "productSaleHistoryList" or "productPurchaseHistoryList", "productHistoryPdf",
// "productHistoryPage" (the data page), and those of ProductHistoryTable.
class ProductHistoryReportList final : public HeldReportScreen<ProductHistoryListModel> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductHistoryReportList)
public:
    ProductHistoryReportList(
        AppContext& context, ProductHistoryKind kind, ReportHooks hooks, QWidget* parent = nullptr);
    ~ProductHistoryReportList() override;

    ProductHistoryKind kind() const { return m_kind; }
    ProductHistoryTable* table() const { return m_table; }
    // Opens the history of line index (nothing for a line without a product id).
    void openLine(int index);

protected:
    void showModel(const ProductHistoryListModel& list) override;
    bool listEmpty(const ProductHistoryListModel& list) const override { return list.items.isEmpty(); }

private:
    ProductHistoryKind m_kind;
    ReportHooks m_hooks;
    ProductHistoryTable* m_table = nullptr;
};

} // namespace orvella::reports
