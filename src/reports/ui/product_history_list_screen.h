#pragma once

#include "core/report/ui/report_screen_frame.h"
#include "reports/logic/product_history_report.h"
#include "reports/ui/report_hooks.h"

#include <optional>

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
class ProductHistoryReportList final : public ReportScreenFrame {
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
    void showState() override;

private:
    void exportPdf();

    ProductHistoryKind m_kind;
    ReportHooks m_hooks;
    std::optional<ProductHistoryListModel> m_list;
    ProductHistoryTable* m_table = nullptr;
};

} // namespace orvella::reports
