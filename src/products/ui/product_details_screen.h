#pragma once

#include "core/runtime/context_screen.h"
#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "products/logic/product.h"
#include "products/ui/product_list_hooks.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <optional>

class QBoxLayout;
class QLabel;
class QStackedWidget;

namespace orvella::products {

// "Product Details": the product as the server holds it now (loaded again by id through
// fetchProductDetails): a hero card with its picture, name, badges, stock and status and the
// sale price, the sections "Product Information", "Pricing, Stock & Tax" and "Dates & Warranty
// Info", and by kind its variant batches (each with its menu: view, edit, add stock, delete)
// or its combo components. Edit opens the product page after the branch prompt; Delete asks,
// deletes and closes the screen once the server has deleted the product.
//
// Object names: "productDetailsState" (a stack of "productDetailsLoading",
// "productDetailsError" with "productDetailsErrorText", and "productDetailsContent"),
// "productDetailsTitle", "productTypeBadge", "productDetailsEdit", "productDetailsDelete",
// "productDetailsDenied", "productHero" ("heroName", "heroStock", "heroStatus", "heroBanner"
// with "heroBannerPrice", "heroBadges"), tiles "tile-<label>" with "tile-<label>Value", rows
// "batchRow-<n>" with "batchName-<n>", "batchLine-<n>", "batchPrice-<n>", "batchStock-<n>" and
// "batchMenu-<n>" (its menu "batchMenu" with "batchView", "batchEdit", "batchAddStock",
// "batchDelete"), "variantSectionTitle", "variantEmpty", "comboSectionTitle", "comboEmpty",
// "comboRow-<n>" with "comboName-<n>", "comboLine-<n>", "comboPrice-<n>", "comboQty-<n>".
class ProductDetailsScreen final : public ContextScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductDetailsScreen)
public:
    // The content stands in two columns when it has more than this width inside its margins.
    static constexpr int kTwoColumnsAbove = 900;

    ProductDetailsScreen(AppContext& context, const Product& product, ProductScreenHooks hooks = {},
        QWidget* parent = nullptr);
    ~ProductDetailsScreen() override;

    const QString& productId() const { return m_id; }
    // The product shown, once loaded.
    const std::optional<Product>& loaded() const { return m_product; }
    bool isTwoColumns() const { return m_twoColumns; }

    QCoro::Task<void> editProduct();
    QCoro::Task<void> deleteProduct();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showState();
    QWidget* buildContent(const Product& product);
    QWidget* buildBar(const Product& product);
    QWidget* buildBody(const Product& product);
    void openBatchMenu(int position, QWidget* button);
    void layOutColumns();

    ProductScreenHooks m_hooks;
    PictureCache* m_pictures;
    QString m_id;
    state::WatchHandle m_watch;
    state::WatchHandle m_businessWatch;
    std::optional<Product> m_product;
    QStackedWidget* m_state = nullptr;
    QLabel* m_errorText = nullptr;
    QWidget* m_content = nullptr;
    QWidget* m_columns = nullptr;
    QBoxLayout* m_columnsLayout = nullptr;
    QWidget* m_hero = nullptr;
    bool m_twoColumns = false;
    bool m_busy = false;
};

} // namespace orvella::products
