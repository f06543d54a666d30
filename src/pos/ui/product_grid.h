#pragma once

#include <QAbstractTableModel>
#include <QRect>
#include <QStyledItemDelegate>
#include <QTableView>

namespace orvella::pos {

class PosSaleState;
class ProductPictures;

// The catalogue's products as a grid: each cell one product of the state's filtered list, in
// rows of `columns`. The model holds no copies: it maps a cell to a position in the catalogue.
class ProductGridModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductGridModel)
public:
    static constexpr int PositionRole = Qt::UserRole + 1; // the product's position in the catalogue
    static constexpr int RowInListRole = Qt::UserRole + 2; // the product's row in the filtered list

    explicit ProductGridModel(const PosSaleState& state, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int columns() const { return m_columns; }
    void setColumns(int columns);
    // The filtered list changed: the grid is laid out again.
    void reload();
    // The row of the filtered list at a cell, or -1 for an empty cell.
    int listRow(const QModelIndex& index) const;
    QModelIndex indexOfListRow(int row) const;

private:
    const PosSaleState& m_state;
    int m_columns = 5;
    int m_count = 0;
};

// Where a card's parts lie inside its cell.
struct CardGeometry
{
    QRect card;
    QRect picture;
    QRect name;
    QRect category;
    QRect price;
    QRect add; // "Add" / "No Stock"
    QRect minus;
    QRect quantity;
    QRect plus;

    static CardGeometry of(const QRect& cell);
    static constexpr int kCellHeight = 215; // a card of 205 and the gap of 10
    static constexpr int kGap = 10;
};

// Paints a product card and turns clicks on its parts into requests.
class ProductCardDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductCardDelegate)
public:
    ProductCardDelegate(const PosSaleState& state, ProductPictures& pictures, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

Q_SIGNALS:
    void addRequested(int position); // "Add" (also on "No Stock")
    void stepRequested(int position, int delta); // the stepper of a product in the cart
    void detailsRequested(int position); // anywhere else on the card

private:
    const PosSaleState& m_state;
    ProductPictures& m_pictures;
};

// The grid view: its column count follows its width (2 below 480, 3 below 700, 4 below 950, else
// 5); arrows move between cards, Return adds the focused one, + and - step it.
class ProductGridView final : public QTableView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductGridView)
public:
    explicit ProductGridView(QWidget* parent = nullptr);

    static int columnsForWidth(int width);
    void setGridModel(ProductGridModel* model);
    // The focused card's position in the catalogue, or -1.
    int currentPosition() const;
    // The cell rectangle of a row of the filtered list (for tests and focus).
    QRect cardRect(int listRow) const;

Q_SIGNALS:
    void addRequested(int position);
    void stepRequested(int position, int delta);
    // Up from the first row: back to the search field.
    void leaveUp();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void fitColumns();

    ProductGridModel* m_model = nullptr;
};

} // namespace orvella::pos
