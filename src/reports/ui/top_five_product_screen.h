#pragma once

#include "core/report/report_list.h"
#include "core/report/ui/report_screen_frame.h"
#include "products/models/product.h"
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
class TopFiveProductScreen final : public ReportScreenFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TopFiveProductScreen)
public:
    TopFiveProductScreen(AppContext& context, ReportHooks hooks, QWidget* parent = nullptr);
    ~TopFiveProductScreen() override;

    const QList<products::Product>& ranked() const { return m_list.ranked(); }

protected:
    void showState() override;

private:
    void showRanking();

    ReportHooks m_hooks;
    RankedList<products::Product> m_list;
    QTableWidget* m_table = nullptr;
    QWidget* m_empty = nullptr;
};

} // namespace orvella::reports
