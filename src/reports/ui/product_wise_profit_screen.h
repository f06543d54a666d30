#pragma once

#include "core/report/ui/report_screen_frame.h"
#include "core/runtime/core_fwd.h"
#include "products/logic/product.h"
#include "reports/ui/report_hooks.h"

#include <QList>
#include <QStringList>

#include <vector>

class QGridLayout;
class QLabel;
class QTableView;

namespace orvella::reports {

// Every product of the product list with the profit or loss the server keeps on it
// ("total_profit_loss"), narrowed by a search as typed over name and code, with four summary
// cards over the listed products (profit, loss, net balance, count) and the PDF of the whole
// list whatever the search. The period row is kept, but the list carries no period: a change
// of period only reloads the product list, and a line under the row says so. Pulling the
// body reloads the list too, at most once in 600 ms. Only users holding "products.read" see
// the cards, the table and the PDF button; the period row and the search stay.
//
// Object names: "productWiseProfit", "productWisePdf", "productWisePeriodNote", the cards'
// values "productWiseCard0".."3", "productWiseTable", "productWiseEmpty",
// "productWiseDenied".
class ProductWiseProfitScreen final : public ReportScreenFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductWiseProfitScreen)
public:
    ProductWiseProfitScreen(AppContext& context, ReportHooks hooks, QWidget* parent = nullptr);
    ~ProductWiseProfitScreen() override;

    // The texts of the four cards' values and of the table's rows, column by column.
    QStringList cardValues() const;
    QList<QStringList> tableRows() const;

    // Reloads the product list unless a reload ran in the last 600 ms; true when it ran.
    bool refreshData();

protected:
    void showState() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutCards();
    void exportPdf();

    ReportHooks m_hooks;
    RefreshGuard* m_reload = nullptr;
    QList<products::Product> m_products;
    std::vector<qsizetype> m_shown;
    QWidget* m_content = nullptr;
    QWidget* m_denied = nullptr;
    QGridLayout* m_cardGrid = nullptr;
    QList<QWidget*> m_cards;
    QList<QLabel*> m_cardValues;
    QList<QLabel*> m_cardIcons;
    QTableView* m_table = nullptr;
    QWidget* m_empty = nullptr;
    bool m_wide = false;
};

} // namespace orvella::reports
