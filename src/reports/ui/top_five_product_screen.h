#pragma once

#include "core/report/ui/held_report_screen.h"
#include "products/logic/product.h"
#include "reports/ui/report_hooks.h"

#include <QList>

class QTableWidget;

namespace orvella::reports {

// The five products that sold the most units (topFiveProducts), as a table of name, code,
// units sold and amount, and its PDF. Only users holding "products.read" see the table and
// the PDF button.
//
// Object names: "topFiveProductScreen", "topFiveProductPdf", "topFiveProductTable",
// "topFiveProductEmpty".
class TopFiveProductScreen final : public RankingScreen<products::Product>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TopFiveProductScreen)
public:
    TopFiveProductScreen(AppContext& context, ReportHooks hooks, QWidget* parent = nullptr);
    ~TopFiveProductScreen() override;


protected:
    void showRanking() override;

private:

    ReportHooks m_hooks;
    QTableWidget* m_table = nullptr;
    QWidget* m_empty = nullptr;
};

} // namespace orvella::reports
