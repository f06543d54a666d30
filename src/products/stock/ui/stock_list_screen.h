#pragma once

#include "products/stock/ui/stock_filter_sheet.h"
#include "products/stock/ui/stock_screen_base.h"
#include "products/stock/ui/stock_screen_hooks.h"
#include "products/stock/logic/stock_list_view.h"

#include <QCoroTask>

class QLabel;
class QLineEdit;
class QToolButton;

namespace orvella::products {

// The stock list: every product with its total stock, the cost and sale price of its last
// batch and the first expired batch, searched by name or code, filtered to low stock or to a
// batch expiry window, with the stock value at its foot and three exports of the whole stock
// (PDF, spreadsheet, receipt). A variant product's row opens its batch table.
//
// fromReports: opened from the reports menu, where the list and value need
// "stock-reports.read" instead of "stocks.read" (the exports always need "stocks.read").
//
// Object names: "stockListTitle", "stockListCount", "stockPdfButton", "stockExcelButton",
// "stockPrintButton", "stockSearchField", "stockSearchClear", "stockFilterButton",
// "stockListBody" (a stack of "stockListDenied", "stockListEmpty" and the table), and those of
// StockScreenBase.
class StockListScreen final : public StockScreenBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockListScreen)
public:
    StockListScreen(
        AppContext& context, bool fromReports, StockScreenHooks hooks = {}, QWidget* parent = nullptr);

    bool fromReports() const { return m_fromReports; }
    const QString& searchText() const { return m_search; }
    const QString& selectedFilter() const { return m_choice.filter; }
    const QString& selectedExpireWindow() const { return m_choice.expiryWindow; }
    void setChoice(const StockFilterChoice& choice);

    // The filter sheet; applies what the user chose.
    QCoro::Task<void> showFilterSheet();

protected:
    StockListView buildView(const ProductSearchIndex& source, const QDateTime& now) override;
    void rowsChanged() override;

private:
    QWidget* buildContent();
    QWidget* buildTitleBar();
    QWidget* buildSearchRow();
    void showFilterButton();
    void exportPdf();
    void exportExcel();
    void printTicket();
    bool refuseEmpty();
    bool canList() const;

    const bool m_fromReports;
    StockScreenHooks m_hooks;
    QString m_search;
    StockFilterChoice m_choice { stock_choice::kAll, stock_choice::kSevenDays };
    QLabel* m_count = nullptr;
    QToolButton* m_clear = nullptr;
    QToolButton* m_filterButton = nullptr;
    QToolButton* m_pdf = nullptr;
    QToolButton* m_excel = nullptr;
    QToolButton* m_print = nullptr;
    class QStackedWidget* m_body = nullptr;
    QWidget* m_valueBar = nullptr;
};

} // namespace orvella::products
