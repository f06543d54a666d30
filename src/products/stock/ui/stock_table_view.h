#pragma once

#include <QStyledItemDelegate>
#include <QTableView>

#include <vector>

namespace orvella::products {

class StockTableModel;

// Paints the cells of a stock table: the product cell as a bold name (with a "Variant" badge),
// its "SKU: " line and a red "Expired: " line, the quantity as a coloured pill (stock list) or a
// plain figure (low stock), and centred amounts.
class StockTableDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockTableDelegate)
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// A stock table: rows of one height, alternately shaded, no cell grid. Its columns keep their
// least widths (by the model's columns) and share any width left over, so the table is at least
// as wide as its area and scrolls sideways when the area is narrower.
class StockTableView final : public QTableView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockTableView)
public:
    StockTableView(StockTableModel* model, int rowHeight, QWidget* parent = nullptr);

    // The least width of each column kind (product, quantity, cost, sale).
    void setLeastWidths(std::vector<int> widths);
    // Lays the columns out again for the area's width (after the columns changed).
    void fitColumns();

signals:
    // A tap on any cell of the row.
    void rowTapped(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    StockTableModel* m_model;
    std::vector<int> m_least { 260, 100, 130, 130 };
};

} // namespace orvella::products
