#pragma once

#include "core/report/ui/report_card_grid.h"
#include "core/report/ui/report_screen_frame.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;

namespace orvella::reports {

// One line of a product history table: a first cell of two lines (bold title, muted
// subtitle, either may be empty) and the further cells centred.
struct ProductHistoryRow {
    QString title;
    QString subtitle;
    QStringList cells;
    bool opens = false;
};

// The table of the product history screens: a header line, one painted line per row (only
// lines that open answer a click) and the totals bar under them. The first column takes
// flex[0] parts of the width, the others theirs.
//
// Object names: "productHistoryHeader", "reportCards" (the lines), "productHistoryTotals" with
// "productHistoryTotal0".. (its cells, "Total" first).
class ProductHistoryTable final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductHistoryTable)
public:
    ProductHistoryTable(const QStringList& headers, QList<int> flex, QWidget* parent = nullptr);
    ~ProductHistoryTable() override;

    void setRows(std::vector<ProductHistoryRow> rows);
    // The totals bar's cells, "Total" first.
    void setTotals(const QStringList& cells);

    const std::vector<ProductHistoryRow>& rows() const { return m_rows; }
    ReportCardGrid* grid() const { return m_grid; }

Q_SIGNALS:
    void rowClicked(int index);

private:
    class Painter;
    QList<QRect> cellRects(const QRect& rect) const;

    QList<int> m_flex;
    std::vector<ProductHistoryRow> m_rows;
    std::unique_ptr<Painter> m_painter;
    ReportCardGrid* m_grid = nullptr;
    QList<QLabel*> m_totals;
};

// The history screens' frame settings: no search, the history's period in the top bar, one
// "PDF Report" export "productHistoryPdf" answering an empty list with emptyText (empty: runs).
ReportScreenSpec productHistorySpec(const QString& objectName, const QString& title, const QString& emptyText);

// The history screens' data page "productHistoryPage": a table of headers (widths 4 : 2 : 2 : 2)
// over a stretch.
QWidget* productHistoryPage(const QStringList& headers, ProductHistoryTable*& table);

} // namespace orvella::reports
