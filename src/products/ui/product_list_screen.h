#pragma once

#include "core/runtime/context_screen.h"
#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "products/stock/logic/product_search.h"
#include "products/ui/product_list_hooks.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;

namespace orvella::products {

class ProductGridView;
class ProductListRefresh;

// "Product List": every product as a card in a grid, filtered by name or code as the user
// types, scanned by barcode, with the add, Excel upload, refresh and options (catalogue lists,
// bulk upload, barcode labels, field settings) at its head. A card opens the product's details;
// its menu edits or deletes the product.
//
// Object names: "productListTitle", "excelUploaderButton", "addProductButton",
// "productRefreshButton" (with "productRefreshSpinner" while refreshing),
// "productOptionsButton", "productSearchField", "productSearchClear", "scanBarcodeButton",
// "addProductFab", "productListBody" (a stack of "productListLoading", "productListError" with
// "productListErrorText", "productListDenied", "productListNoProducts", "productListNoMatch",
// "productGrid"). The options menu is "productOptionsMenu"; a card's menu "productCardMenu".
class ProductListScreen final : public ContextScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductListScreen)
public:
    ProductListScreen(AppContext& context, ProductScreenHooks hooks = {}, QWidget* parent = nullptr);
    ~ProductListScreen() override;

    // The query the grid is filtered by: the search text as typed.
    const QString& searchQuery() const { return m_query; }
    ProductGridView* grid() const { return m_grid; }
    ProductListRefresh* refresher() const { return m_refresh; }

    // The barcode scan: fills the search with the code and, when no product has that code,
    // opens the add-product page with it.
    QCoro::Task<void> scanBarcode();
    // What the scan does with a code it read.
    QCoro::Task<void> handleScannedCode(QString code);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildBody();
    void showState();
    void showGrid();
    void openOptions();
    void openCardMenu(int card, QPoint global);
    void openDetails(int card);
    QCoro::Task<void> openBranchBound(std::function<void()> open);
    QCoro::Task<void> addProduct();
    QCoro::Task<void> editProduct(Product product);
    QCoro::Task<void> deleteProduct(Product product);
    void openBulkUpload();
    void placeFab();
    bool can(const char* key) const;

    ProductScreenHooks m_hooks;
    PictureCache* m_pictures;
    ProductListRefresh* m_refresh;
    state::WatchHandle m_productsWatch;
    state::WatchHandle m_businessWatch;
    QLineEdit* m_searchField = nullptr;
    QToolButton* m_searchClear = nullptr;
    QToolButton* m_refreshButton = nullptr;
    QWidget* m_refreshSpinner = nullptr;
    QToolButton* m_optionsButton = nullptr;
    QStackedWidget* m_body = nullptr;
    QLabel* m_errorText = nullptr;
    ProductGridView* m_grid = nullptr;
    QToolButton* m_fab = nullptr;
    ProductSearchIndex m_source;
    QString m_query;
    bool m_ready = false;
    bool m_busy = false; // a branch prompt or a scan is open
};

} // namespace orvella::products
