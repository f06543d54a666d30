#pragma once

#include "core/records/party.h"
#include "core/runtime/context_screen.h"
#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "products/logic/product.h"
#include "sales/ui/sales_screens.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace orvella::sales {

// The product picker of the edit-sale screen: every product with its picture, stock and the price
// the customer's party type earns, filtered by a code or a name, or by a scanned barcode. A combo
// product goes into the sale cart at once and the picker closes; any other product opens the
// batch popup (which closes the picker after adding). An empty product or one already in the
// cart is refused with a notice. A scanned code that matches no product opens the add-product
// screen with that code.
//
// Object names: "saleProductsTitle", "saleProductsClose", "saleProductSearch"
// (PosModernTextField), "saleProductScan", "saleProductsArea" (a stack of "saleProductsLoading",
// "saleProductsError", "saleProductsEmpty", "saleProductsRows"), the rows (ProductCard).
class SaleProductsList final : public ContextScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SaleProductsList)

public:
    SaleProductsList(AppContext& context, std::optional<parties::Party> customer, SalesScreenHooks hooks = {},
        QWidget* parent = nullptr);
    ~SaleProductsList() override;

    const QString& searchText() const { return m_searchText; }
    // The products listed now, in order.
    const QList<const products::Product*>& shownProducts() const { return m_shown; }

    // A tap on a listed product.
    QCoro::Task<void> tapProduct(products::Product product);
    // The barcode button.
    QCoro::Task<void> scan();

    static constexpr int kRowBatch = 60;

private:
    QWidget* buildTitleBar();
    QWidget* buildSearchRow();
    QWidget* buildArea();
    void setSearchText(const QString& text);
    void showState();
    void showRows();
    void buildMoreRows();
    void closePicker();
    std::optional<QString> partyType() const;

    std::optional<parties::Party> m_customer;
    SalesScreenHooks m_hooks;
    state::WatchHandle m_productsWatch;
    PosModernTextField* m_search = nullptr;
    QStackedWidget* m_area = nullptr;
    QLabel* m_error = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QList<products::Product> m_products;
    QList<const products::Product*> m_shown;
    int m_built = 0;
    QString m_searchText = QStringLiteral("0000");
    bool m_scanning = false;
};

} // namespace orvella::sales
