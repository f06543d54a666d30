#pragma once

#include "products/stock/ui/stock_screen_base.h"

class QLineEdit;

namespace orvella::products {

// Low stock: the products (combos left out) whose total stock is at or under their alert
// quantity, searched by name or code, with their stock value and a PDF of the listed products.
// A variant product's row opens its batch table. The screen asks no right of its own (the
// reports menu that opens it does).
//
// Object names: "lowStockTitle", "lowStockPdfButton", "lowStockSearchField", "lowStockBody" (a
// stack of "lowStockEmpty" and the table), and those of StockScreenBase.
class LowStockScreen final : public StockScreenBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LowStockScreen)
public:
    explicit LowStockScreen(AppContext& context, QWidget* parent = nullptr);

    const QString& searchText() const { return m_search; }

protected:
    StockListView buildView(const ProductSearchIndex& source, const QDateTime& now) override;
    void rowsChanged() override;
    bool showsCost() const override { return true; }

private:
    QWidget* buildContent();
    void exportPdf();

    QString m_search;
    class QStackedWidget* m_body = nullptr;
};

} // namespace orvella::products
