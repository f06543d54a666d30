#pragma once

#include "core/report/ui/report_screen_frame.h"
#include "core/runtime/core_fwd.h"
#include "products/logic/product.h"
#include "reports/ui/report_hooks.h"

#include <QCoroTask>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QSet>
#include <QUrl>
#include <QVariant>

#include <vector>

class QLabel;

namespace orvella::reports {

// The combo products of the product list (product type exactly "combo"), narrowed by the
// search as typed over name and code, in a table of name, type, stock and sale price, and the
// PDF of every combo product whatever the search. Only users holding "products.read" see the
// table and the PDF button. Each row shows the product's picture in a circle (the initials of
// its name until the picture has come, or when it has none); a click on a row opens the
// product's details. The scan button beside the search reads a code with the camera scanner
// and puts it in the search.
//
// Object names: "comboReport", "comboReportPdf", "comboScan", "comboTable", "comboEmpty".
class ComboReportScreen final : public ReportScreenFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ComboReportScreen)
public:
    ComboReportScreen(AppContext& context, ReportHooks hooks, QWidget* parent = nullptr);
    ~ComboReportScreen() override;

    // The names of the listed products, in order.
    QStringList shownNames() const;

protected:
    void showState() override;

private:
    void exportPdf();
    QCoro::Task<void> scanCode();
    void openRow(int row);
    // What row shows in column for role; the product cell's icon is its fetched picture, else
    // the initials (a picture is asked for when its row is first painted).
    QVariant cell(int row, int column, int role);
    QIcon productIcon(const products::Product& product);

    ReportHooks m_hooks;
    QList<products::Product> m_products;
    std::vector<qsizetype> m_shown;
    ReportTable* m_table = nullptr;
    QLabel* m_empty = nullptr;
    PictureCache* m_pictures = nullptr;
    QSet<QUrl> m_asked; // pictures asked for
    QHash<QString, QIcon> m_icons; // by picture address (once it came) or by name
    QString m_money;
    bool m_scanning = false;
};

} // namespace orvella::reports
