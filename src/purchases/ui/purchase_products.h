#pragma once

#include "core/runtime/context_screen.h"
#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "products/logic/product.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QListView;
class QStackedWidget;

namespace orvella::purchases {

class PurchaseProductModel;

// The page on which the product to buy is picked: every product of the product list but combo
// products, filtered by a typed or scanned code or name. A row opens the line sheet with a new
// line for the product; once the sheet has added it to the cart this page closes. A scanned
// code that matches no product opens the add-product page with that code.
//
// Object names: "purchaseProductsTitle", "purchaseProductCode" (the code field),
// "purchaseProductScan", "purchaseProductsArea" (a stack of "purchaseProductsLoading",
// "purchaseProductsError", "purchaseProductsList").
class PurchaseProducts final : public ContextScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PurchaseProducts)
public:
    explicit PurchaseProducts(AppContext& context, QWidget* parent = nullptr);
    ~PurchaseProducts() override;

    const QString& searchCode() const { return m_searchCode; }
    // The products the list shows, in order.
    QList<products::Product> shownProducts() const;
    QListView* list() const { return m_list; }

    // What a code read by the scanner does: it becomes the filter; once the product list has
    // loaded, a code no product has opens the add-product page (and the list is loaded again
    // when that page closes).
    QCoro::Task<void> handleScan(QString code);
    // Opens the line sheet for the product at the list's row.
    QCoro::Task<void> choose(int row);

private:
    void showState();
    void setSearchCode(const QString& code);
    QCoro::Task<void> scan();

    QString m_searchCode = QStringLiteral("0000");
    PosModernTextField* m_code = nullptr;
    QStackedWidget* m_area = nullptr;
    RetryPanel* m_error = nullptr;
    QListView* m_list = nullptr;
    PurchaseProductModel* m_model = nullptr;
    bool m_choosing = false;
    state::WatchHandle m_productsWatch;
};

} // namespace orvella::purchases
