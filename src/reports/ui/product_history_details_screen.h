#pragma once

#include "core/report/ui/held_report_screen.h"
#include "core/state/future_provider.h"
#include "reports/logic/product_history_report.h"
#include "reports/ui/report_hooks.h"

namespace orvella::reports {

class ProductHistoryTable;

// One product's invoice lines of a period: its sale invoices with quantity, cost and sale
// price, or its purchase invoices with type, quantity and cost. Its period is its own and
// starts at "today", whatever the list showed; the request key is the period and the product
// id. Lines do not open. The purchase history's PDF shows cost prices: it is for users holding
// the profit and loss right.
// An error offers Retry.
//
// Object names: "productSaleHistoryDetails" or "productPurchaseHistoryDetails",
// "productHistoryPdf", "productHistoryPage", and those of ProductHistoryTable.
class ProductHistoryReportDetails final : public HeldReportScreen<ProductHistoryDetailsModel> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductHistoryReportDetails)
public:
    // The purchase history details PDF asks for this right.
    static constexpr char kPurchasePdfRight[] = "loss-profits.read";

    // item: the list line that opened the screen (its product id is the request's, its name
    // the title).
    ProductHistoryReportDetails(AppContext& context, ProductHistoryKind kind, ProductHistoryItemModel item,
        ReportHooks hooks, QWidget* parent = nullptr);
    ~ProductHistoryReportDetails() override;

    ProductHistoryKind kind() const { return m_kind; }
    ProductHistoryKey requestKey() const { return { periodKey(), m_item.productId.value_or(0) }; }
    ProductHistoryTable* table() const { return m_table; }

protected:
    void showModel(const ProductHistoryDetailsModel& details) override;
    bool listEmpty(const ProductHistoryDetailsModel& details) const override { return details.items.isEmpty(); }

private:
    const state::FutureProviderFamily<ProductHistoryDetailsModel, ProductHistoryKey>& family() const;
    void exportPdf();

    ProductHistoryKind m_kind;
    ProductHistoryItemModel m_item;
    ReportHooks m_hooks;
    ProductHistoryTable* m_table = nullptr;
};

} // namespace orvella::reports
