/*
 * Shows the filtered products as a table of painted cards. The model converts between a table
 * cell, a row of the filtered list and a position in the catalogue; the delegate paints the card
 * and later tests clicks against the same CardGeometry; the view picks the column count from its
 * width and turns keys into signals. Requests carry catalogue positions, and nothing here changes
 * the cart. The model keeps the product count it last read, so reload() has to follow a change of
 * the filtered list.
 */
#include "pos/ui/product_grid.h"

#include "core/documents/format/number_format.h"
#include "core/session/session.h"
#include "pos/logic/pos_cart_lines.h"
#include "pos/logic/pos_pricing.h"
#include "pos/logic/pos_sale_state.h"
#include "pos/ui/pos_style.h"
#include "pos/ui/product_pictures.h"
#include "sales/logic/cart_notifier.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

namespace orvella::pos {

namespace ps = pos_style;

// --- Model ------------------------------------------------------------------------------------------

ProductGridModel::ProductGridModel(const PosSaleState& state, QObject* parent)
    : QAbstractTableModel(parent)
    , m_state(state)
    , m_count(state.filteredCount())
{
}

int ProductGridModel::rowCount(const QModelIndex& parent) const
{
    // Rounds up, so 11 products in 5 columns take (11 + 4) / 5 = 3 rows and an empty list takes
    // none. A valid parent has no rows, since a table has no child items.
    return parent.isValid() ? 0 : (m_count + m_columns - 1) / m_columns;
}

int ProductGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

int ProductGridModel::listRow(const QModelIndex& index) const
{
    if (!index.isValid())
        return -1;
    // With 5 columns, the cell at row 2, column 1 is list row 11. In a list of 11 products that is
    // one past the end, so the cell is blank and gives -1.
    const int row = index.row() * m_columns + index.column();
    return row < m_count ? row : -1;
}

QModelIndex ProductGridModel::indexOfListRow(int row) const
{
    if (row < 0 || row >= m_count)
        return {};
    // The inverse of listRow(): list row 7 in 5 columns is the cell at row 1, column 2. Rows
    // outside the list have already given an invalid index.
    return index(row / m_columns, row % m_columns);
}

QVariant ProductGridModel::data(const QModelIndex& index, int role) const
{
    // Blank cells after the last product answer every role with an invalid variant, which is how
    // paint(), editorEvent() and currentPosition() recognise them.
    const int row = listRow(index);
    if (row < 0)
        return {};
    if (role == PositionRole)
        return m_state.filtered().at(std::size_t(row));
    if (role == RowInListRole)
        return row;
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_state.filteredProduct(row).productName.value_or(QStringLiteral("Product"));
    return {};
}

Qt::ItemFlags ProductGridModel::flags(const QModelIndex& index) const
{
    // Blank cells get no flags, so the view treats them as disabled.
    return listRow(index) < 0 ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void ProductGridModel::setColumns(int columns)
{
    // A reset makes the view drop its current card, so a resize that keeps the column count must
    // not cause one. The count must stay above zero because rowCount() and indexOfListRow() divide
    // by it.
    if (columns == m_columns)
        return;
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

void ProductGridModel::reload()
{
    beginResetModel();
    // Read between the begin and end calls, so the view asks for rows again only once the new
    // count is in place.
    m_count = m_state.filteredCount();
    endResetModel();
}

// --- Geometry -----------------------------------------------------------------------------------------

CardGeometry CardGeometry::of(const QRect& cell)
{
    // A cell of 200 by 215 at the origin gives a card of 190 by 205 at (5, 5) and an inner area
    // from 13 to 186 across and 13 to 201 down. The picture then covers 13 to 97, the name 104 to
    // 137, the category 138 to 153 and the action row 174 to 201.
    CardGeometry g;
    g.card = cell.adjusted(kGap / 2, kGap / 2, -kGap / 2, -kGap / 2);
    const QRect inner = g.card.adjusted(8, 8, -8, -8);
    g.picture = QRect(inner.left(), inner.top(), inner.width(), 85);
    g.name = QRect(inner.left(), g.picture.bottom() + 7, inner.width(), 34);
    g.category = QRect(inner.left(), g.name.bottom() + 1, inner.width(), 16);
    // QRect's bottom() and right() are the last pixel inside, so an offset of 27 leaves room for
    // exactly 28 pixels, and 79 for 80.
    const int rowTop = inner.bottom() - 27;
    g.add = QRect(inner.right() - 79, rowTop, 80, 28);
    g.plus = QRect(inner.right() - 27, rowTop, 28, 28);
    g.quantity = QRect(g.plus.left() - 32, rowTop, 32, 28);
    g.minus = QRect(g.quantity.left() - 28, rowTop, 28, 28);
    // The price ends 4 pixels before the minus button even when the add button is shown, so its
    // width does not change as the product enters or leaves the cart.
    g.price = QRect(inner.left(), rowTop, g.minus.left() - inner.left() - 4, 28);
    return g;
}

// --- Delegate -------------------------------------------------------------------------------------------

ProductCardDelegate::ProductCardDelegate(const PosSaleState& state, ProductPictures& pictures, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_state(state)
    , m_pictures(pictures)
{
}

QSize ProductCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The width is nominal, since the view stretches its columns; the height matches the fixed row
    // height.
    return {200, CardGeometry::kCellHeight};
}

namespace {

QFont sized(QFont font, int pixelSize, int weight)
{
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    return font;
}

// Leaves its own pen, brush and font on the painter, so code that draws afterwards has to set what
// it needs.
void drawPill(QPainter* painter, const QRect& rect, const QColor& fill, const QColor& text, const QString& caption,
              const QFont& font)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawRoundedRect(rect, 6, 6);
    painter->setPen(text);
    painter->setFont(font);
    painter->drawText(rect, Qt::AlignCenter, caption);
}

} // namespace

void ProductCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariant position = index.data(ProductGridModel::PositionRole);
    // Blank cells return before save(), which keeps save() and restore() paired.
    if (!position.isValid())
        return;
    const products::Product& product = m_state.catalogue().products().at(position.toInt());
    const CardGeometry g = CardGeometry::of(option.rect);
    const QList<sales::SaleCartModel>& lines = m_state.cart().cartItemList;
    // The card reads the cart afresh at each paint, so a changed quantity shows only after a
    // repaint. A product without an id is looked up as 0.
    const qsizetype line = cartLineOfProduct(lines, product.id.value_or(0));
    const bool inCart = line >= 0;
    const bool combo = isComboProduct(product);
    const bool outOfStock = cardOutOfStock(product);
    const bool focused = (option.state & QStyle::State_HasFocus) != 0;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Being in the cart decides the width before focus does: 1.5 in the cart, 2 when only focused,
    // otherwise 1 in the border colour.
    painter->setPen(
        QPen(inCart || focused ? ui::role::kAccent : ui::role::kBorder, inCart ? 1.5 : (focused ? 2 : 1)));
    painter->setBrush(Qt::white);
    // The half-pixel inset centres a 1-pixel line on whole pixels, which keeps it crisp and inside
    // the card.
    painter->drawRoundedRect(QRectF(g.card).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);

    // Picture area.
    painter->setPen(Qt::NoPen);
    painter->setBrush(ui::role::kSurface);
    painter->drawRoundedRect(g.picture, 10, 10);
    // May start a fetch and return a null pixmap; the box icon stands in until a later paint finds
    // the picture.
    const QPixmap picture = m_pictures.picture(product.productPicture.value_or(QString()), g.picture.size());
    if (!picture.isNull()) {
        // The stored pixmap can be twice the area's size, so it is fitted again here: 170 by 170
        // is drawn as 85 by 85.
        const QSize shown = picture.size().scaled(g.picture.size(), Qt::KeepAspectRatio);
        const QRect target(g.picture.center() - QPoint(shown.width() / 2, shown.height() / 2), shown);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(target, picture);
    } else {
        const QPixmap box = ps::pixmap(ps::Icon::Box, ui::role::kFaint, 34);
        painter->drawPixmap(g.picture.center() - QPoint(17, 17), box);
    }
    const QFont base = option.font;
    if (combo || outOfStock) {
        // A combo that is also out of stock gets the combo badge; its button below still reads "No
        // Stock".
        const QString caption = combo ? QStringLiteral("Combo") : QStringLiteral("Out of stock");
        const QFont font = sized(base, 10, 700);
        const int width = QFontMetrics(font).horizontalAdvance(caption) + 12;
        const QRect badge(g.picture.right() - width - 4, g.picture.top() + 4, width, 18);
        drawPill(painter, badge, combo ? ui::role::kInfo : ui::role::kDanger, Qt::white, caption, font);
    }

    // Name and category.
    painter->setPen(ui::role::kInk);
    painter->setFont(sized(base, 13, 600));
    const QString name = product.productName.value_or(QStringLiteral("Product"));
    const QFontMetrics nameMetrics(painter->font());
    QString shownName = name;
    // Elided only when the wrapped name is taller than its area. The limit is two line widths less
    // 12, for the space lost where the first line breaks: 336 pixels for a width of 174.
    if (nameMetrics.boundingRect(g.name, Qt::TextWordWrap, name).height() > g.name.height())
        shownName = nameMetrics.elidedText(name, Qt::ElideRight, g.name.width() * 2 - 12);
    painter->drawText(g.name, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, shownName);
    painter->setPen(ui::role::kMuted);
    painter->setFont(sized(base, 11, 400));
    const QString category = product.category && product.category->categoryName ? *product.category->categoryName
                                                                                 : QStringLiteral("General");
    painter->drawText(g.category, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(painter->font()).elidedText(category, Qt::ElideRight, g.category.width()));

    // Price and action.
    painter->setPen(ui::role::kAccent);
    painter->setFont(sized(base, 14, 700));
    painter->drawText(g.price, Qt::AlignLeft | Qt::AlignVCenter,
                      orvella::currency() + toFixed2(m_state.cardPrice(product).toDouble()));
    if (inCart) {
        painter->setPen(QPen(ui::role::kBorder, 1));
        painter->setBrush(ui::role::kSurface);
        // One frame spans minus, quantity and plus, which lie side by side without gaps.
        painter->drawRoundedRect(QRect(g.minus.topLeft(), g.plus.bottomRight()), 8, 8);
        painter->drawPixmap(
            g.minus.center() - QPoint(7, 7), ps::pixmap(ps::Icon::Minus, ui::role::kAccent, 14));
        painter->drawPixmap(
            g.plus.center() - QPoint(7, 7), ps::pixmap(ps::Icon::Plus, ui::role::kAccent, 14));
        painter->setPen(ui::role::kInk);
        painter->setFont(sized(base, 13, 700));
        painter->drawText(g.quantity, Qt::AlignCenter, lines.at(line).quantity.toString());
    } else {
        const QColor fill = outOfStock ? QColor(0xFFE2E8F0) : ui::role::kAccent;
        const QColor text = outOfStock ? ui::role::kMuted : QColor(Qt::white);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(g.add, 8, 8);
        const QString caption = outOfStock ? QStringLiteral("No Stock") : QStringLiteral("Add");
        painter->setFont(sized(base, 12, 600));
        const int textWidth = QFontMetrics(painter->font()).horizontalAdvance(caption);
        // Centres icon and caption as one group, with 18 for the 14-pixel icon and a gap of 4. A
        // caption 24 wide makes 42, so the group starts 21 left of the centre.
        const int left = g.add.center().x() - (textWidth + 18) / 2;
        painter->drawPixmap(QPoint(left, g.add.center().y() - 7),
                            ps::pixmap(outOfStock ? ps::Icon::Block : ps::Icon::Plus, text, 14));
        painter->setPen(text);
        painter->drawText(QRect(left + 18, g.add.top(), textWidth + 2, g.add.height()), Qt::AlignVCenter, caption);
    }
    painter->restore();
}

bool ProductCardDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                      const QModelIndex& index)
{
    // Acts on the release of the left button alone; other events return false and count as
    // unhandled.
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QVariant position = index.data(ProductGridModel::PositionRole);
    if (!position.isValid())
        return false;
    const CardGeometry g = CardGeometry::of(option.rect);
    const QPoint at = mouse->position().toPoint();
    // The gap around the card belongs to the cell but not to the card, so a click there does
    // nothing.
    if (!g.card.contains(at))
        return false;
    const products::Product& product = m_state.catalogue().products().at(position.toInt());
    // The same lookup as in paint(), so the active areas match the buttons drawn.
    const bool inCart = cartLineOfProduct(m_state.cart().cartItemList, product.id.value_or(0)) >= 0;
    // The add area overlaps the quantity and plus areas, so inCart has to decide which set
    // applies. A click on the quantity itself is consumed without a request, and the rest of the
    // card asks for the details. Stock is not checked here.
    if (inCart && g.minus.contains(at))
        emit stepRequested(position.toInt(), -1);
    else if (inCart && g.plus.contains(at))
        emit stepRequested(position.toInt(), +1);
    else if (!inCart && g.add.contains(at))
        emit addRequested(position.toInt());
    else if (!(inCart && g.quantity.contains(at)))
        emit detailsRequested(position.toInt());
    return true;
}

// --- View -------------------------------------------------------------------------------------------------

ProductGridView::ProductGridView(QWidget* parent)
    : QTableView(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(CardGeometry::kCellHeight);
    verticalHeader()->setMinimumSectionSize(1);
    setShowGrid(false);
    // The keyboard works on the current index instead of a selection, and the delegate marks that
    // card by its focus state.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(24);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // Tab leaves the grid instead of moving from card to card.
    setTabKeyNavigation(false);
    setMouseTracking(true);
    setStyleSheet(QStringLiteral("QTableView { background: transparent; border: none; outline: none; }"));
    viewport()->setAutoFillBackground(false);
}

// The limits are exclusive: 479 gives 2 columns, 480 gives 3 and 950 gives 5. The result is never
// zero, as setColumns() needs.
int ProductGridView::columnsForWidth(int width)
{
    if (width < 480)
        return 2;
    if (width < 700)
        return 3;
    if (width < 950)
        return 4;
    return 5;
}

void ProductGridView::setGridModel(ProductGridModel* model)
{
    // Kept beside the base class's pointer for the typed calls, so a model set through setModel()
    // alone would leave this one stale. The view does not take ownership.
    m_model = model;
    setModel(model);
    fitColumns();
}

void ProductGridView::fitColumns()
{
    // Measures the viewport, which leaves out the space taken by a visible vertical scroll bar.
    if (m_model)
        m_model->setColumns(columnsForWidth(viewport()->width()));
}

int ProductGridView::currentPosition() const
{
    const QVariant position = currentIndex().data(ProductGridModel::PositionRole);
    return position.isValid() ? position.toInt() : -1;
}

QRect ProductGridView::cardRect(int listRow) const
{
    // In viewport coordinates; a row outside the list gives an empty rectangle.
    return m_model ? visualRect(m_model->indexOfListRow(listRow)) : QRect();
}

void ProductGridView::resizeEvent(QResizeEvent* event)
{
    // The list row is read before the columns change, because the model reset clears the current
    // index and the same product moves to another cell: list row 7 goes from column 2 to column 3
    // when 5 columns become 4.
    const int row = m_model ? m_model->listRow(currentIndex()) : -1;
    QTableView::resizeEvent(event);
    const int before = m_model ? m_model->columns() : 0;
    fitColumns();
    if (m_model && before != m_model->columns() && row >= 0)
        setCurrentIndex(m_model->indexOfListRow(row));
}

void ProductGridView::focusInEvent(QFocusEvent* event)
{
    // Gives the keys a card to work on when focus arrives without one. With an empty list the
    // index stays invalid.
    if (m_model && m_model->listRow(currentIndex()) < 0)
        setCurrentIndex(m_model->indexOfListRow(0));
    QTableView::focusInEvent(event);
}

void ProductGridView::keyPressEvent(QKeyEvent* event)
{
    const int position = currentPosition();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (position >= 0)
            emit addRequested(position);
        // Accepted even without a current card, so the key does not travel on to a parent widget;
        // plus and minus do the same.
        event->accept();
        return;
    case Qt::Key_Plus:
        if (position >= 0)
            emit stepRequested(position, +1);
        event->accept();
        return;
    case Qt::Key_Minus:
        if (position >= 0)
            emit stepRequested(position, -1);
        event->accept();
        return;
    case Qt::Key_Up:
        // An invalid index has row -1, so Up also leaves the grid when no card is current.
        if (currentIndex().row() <= 0) {
            emit leaveUp();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    // The remaining keys, including arrows that stay inside the grid, get the table's own
    // handling.
    QTableView::keyPressEvent(event);
}

} // namespace orvella::pos
