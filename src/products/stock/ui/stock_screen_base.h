#pragma once

#include "core/runtime/context_screen.h"
#include "core/runtime/core_fwd.h"
#include "core/session/business_information_model.h"
#include "core/state/watch_handle.h"
#include "products/logic/product.h"
#include "products/logic/product_list_response.h"
#include "products/stock/logic/product_search.h"
#include "products/stock/logic/stock_list_view.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace orvella::products {

class StockRefresh;
class StockTableModel;
class StockTableView;

// What the stock list and the low-stock screen share: they wait for the stock list answer, the
// business record and the product list, in that order (a spinner while one loads, its error in
// place of the whole screen when one fails: "Error: <error>" for the product list), keep the
// page's side margin at 16 on windows narrower than 600 and 50 otherwise, list their products in
// a stock table, show the stock value at their foot and refresh by a pull (StockRefresh).
//
// Object names: "stockScreenState" (a stack of "stockScreenLoading", "stockScreenError" with
// "stockScreenErrorText", and the screen's content), "stockTable", "stockValueText".
class StockScreenBase : public ContextScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockScreenBase)
public:
    ~StockScreenBase() override;

    StockTableModel* tableModel() const { return m_model; }
    StockTableView* table() const { return m_table; }
    // The products the table shows now, in order.
    QList<const Product*> shownProducts() const;
    double stockValue() const { return m_view.stockValue; }
    StockRefresh* refresher() const { return m_refresh; }

protected:
    StockScreenBase(AppContext& context, const QString& objectName, QWidget* parent);

    // Builds the frame around content (made by the derived screen, holding the table and the
    // value bar where it wants them) and starts watching.
    void setUp(QWidget* content);
    // Works the shown rows and the stock value out of the source list (all three values are at
    // hand), then the table and the value bar follow.
    virtual StockListView buildView(const ProductSearchIndex& source, const QDateTime& now) = 0;
    // After the rows changed.
    virtual void rowsChanged() { }
    // Whether the table has its cost column: with "stocks.price".
    virtual bool showsCost() const;

    // Runs buildView again for the present search and filter.
    void refill();

    QWidget* makeTable(int kind, const QStringList& headers, int rowHeight);
    QWidget* makeValueBar();
    QLineEdit* makeSearchField(const QString& objectName);
    void openBatchTable(int row);

    bool can(const char* key) const;
    QDateTime now() const;
    const QList<Product>& products() const { return m_products; }
    const ProductListResponse& answer() const { return m_answer; }
    const BusinessInformationModel& business() const { return m_business; }
    // The list the screen searches: the products, else the products of the stock list answer.
    const ProductSearchIndex& source() const { return m_source; }

    void resizeEvent(QResizeEvent* event) override;

private:
    void showState();
    void updatePadding();

    QStackedWidget* m_state = nullptr;
    QLabel* m_errorText = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_contentLayout = nullptr;
    StockTableModel* m_model = nullptr;
    StockTableView* m_table = nullptr;
    QLabel* m_valueText = nullptr;
    StockRefresh* m_refresh = nullptr;
    state::WatchHandle m_answerWatch;
    state::WatchHandle m_businessWatch;
    state::WatchHandle m_productsWatch;
    QList<Product> m_products;
    ProductListResponse m_answer;
    BusinessInformationModel m_business;
    ProductSearchIndex m_source;
    StockListView m_view;
    // The lists the source was built from, to build it again only when they changed.
    QList<Product> m_sourceFrom;
};

} // namespace orvella::products
