/*
 * Draws the stock table and shares its width among the columns. The view installs the delegate and
 * passes clicks on as rowTapped; the delegate reads texts and flags through the model's roles and
 * picks the drawing by Column and Kind. Widths are worked out again in fitColumns on a resize, on
 * new least widths and on a model reset, since a reset may add or drop the cost column. Both
 * classes ask the model which Column sits at a position instead of assuming one.
 */
#include "products/stock/ui/stock_table_view.h"

#include "products/stock/ui/stock_table_model.h"
#include "products/ui/widgets/product_style.h"

#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollBar>

namespace orvella::products {

namespace {

QColor toneColor(int tone)
{
    switch (QuantityTone(tone)) {
    case QuantityTone::Red:
        return ui::role::kDanger;
    case QuantityTone::Amber:
        return style::kAmber;
    case QuantityTone::Green:
        break;
    }
    // Placed after the switch so that Green and a number outside the enum both end here.
    return ui::role::kSuccess;
}

QFont sized(QFont font, int pixels, int weight)
{
    font.setPixelSize(pixels);
    font.setWeight(QFont::Weight(weight));
    return font;
}

void paintPill(
    QPainter* painter, const QRect& cell, const QString& text, const QColor& color, const QFont& font)
{
    const QFontMetrics metrics(font);
    // The pill follows its text with 11 pixels at either side, but leaves 8 of the cell free. In a
    // cell 100 wide, a text of 30 gives min(92, 52) = 52, while a text of 90 gives 92 and is then
    // elided to 84.
    const int width = qMin(cell.width() - 8, metrics.horizontalAdvance(text) + 22);
    const QRect pill(cell.center().x() - width / 2, cell.center().y() - 12, width, 24);
    painter->setPen(Qt::NoPen);
    painter->setBrush(ui::tint(color, 0.12));
    painter->drawRoundedRect(pill, 12, 12);
    painter->setPen(color);
    painter->setFont(font);
    painter->drawText(pill, Qt::AlignCenter, metrics.elidedText(text, Qt::ElideRight, pill.width() - 8));
}

void paintProduct(QPainter* painter, const QRect& cell, const QModelIndex& index, const QFont& base,
    const StockTableModel& model)
{
    const QRect box = cell.adjusted(14, 6, -10, -6);
    const QString name = index.data(StockTableModel::NameRole).toString();
    const bool variant = index.data(StockTableModel::VariantRole).toBool();
    const QString sku = index.data(StockTableModel::SkuRole).toString();
    const QString expired = index.data(StockTableModel::ExpiredRole).toString();

    const QFont nameFont = sized(base, 14, QFont::DemiBold);
    const QFont smallFont = sized(base, 12, QFont::Normal);
    const QFontMetrics nameMetrics(nameFont);
    const QFontMetrics smallMetrics(smallFont);
    // Name, SKU and expiry line are counted first so that the block can be centred as a whole.
    // With a name height of 18 and a small height of 15, all three lines take 18 + 2 * 17 = 52.
    int lines = 1 + (sku.isEmpty() ? 0 : 1) + (expired.isEmpty() ? 0 : 1);
    const int height = nameMetrics.height() + (lines - 1) * (smallMetrics.height() + 2);
    // If the block is taller than the box it starts at the top, so the name stays visible and the
    // lower lines are the ones that run over.
    int y = box.top() + qMax(0, (box.height() - height) / 2);

    const QString badge = QStringLiteral("Variant");
    const int badgeWidth = variant ? smallMetrics.horizontalAdvance(badge) + 14 : 0;
    painter->setFont(nameFont);
    painter->setPen(ui::role::kInk);
    // Room for the badge and its gap of 8 is taken off before the name is elided, so a long name
    // cannot push the badge out of the cell. qMax keeps the width from going negative in a very
    // narrow column.
    const QString shownName
        = nameMetrics.elidedText(name, Qt::ElideRight, qMax(0, box.width() - (variant ? badgeWidth + 8 : 0)));
    painter->drawText(
        QRect(box.left(), y, box.width(), nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, shownName);
    if (variant) {
        // Placed by the width of the elided name, so the badge follows directly after what is
        // really drawn.
        const QRect pill(box.left() + nameMetrics.horizontalAdvance(shownName) + 8,
            y + (nameMetrics.height() - smallMetrics.height() - 4) / 2, badgeWidth,
            smallMetrics.height() + 4);
        painter->setPen(Qt::NoPen);
        painter->setBrush(ui::tint(ui::role::kAccent, 0.1));
        painter->drawRoundedRect(pill, 8, 8);
        painter->setPen(ui::role::kAccent);
        painter->setFont(smallFont);
        painter->drawText(pill, Qt::AlignCenter, badge);
    }
    y += nameMetrics.height() + 2;
    painter->setFont(smallFont);
    if (!sku.isEmpty()) {
        painter->setPen(ui::role::kMuted);
        painter->drawText(QRect(box.left(), y, box.width(), smallMetrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter, smallMetrics.elidedText(sku, Qt::ElideRight, box.width()));
        // Moves down only if a SKU was drawn; otherwise the expiry line takes its place without a
        // gap.
        y += smallMetrics.height() + 2;
    }
    if (!expired.isEmpty()) {
        // The stock list draws the whole line in red; the low-stock list only the date.
        const QString lead = model.expiredLabel() + QStringLiteral(": ");
        const bool wholeLine = model.kind() == StockTableModel::Kind::StockList;
        painter->setPen(wholeLine ? ui::role::kDanger : ui::role::kMuted);
        painter->drawText(
            QRect(box.left(), y, box.width(), smallMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, lead);
        painter->setPen(ui::role::kDanger);
        // Label and date are drawn as two texts, which lets them differ in colour; the date starts
        // where the label ends.
        const int leadWidth = smallMetrics.horizontalAdvance(lead);
        painter->drawText(
            QRect(box.left() + leadWidth, y, qMax(0, box.width() - leadWidth), smallMetrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter, expired);
    }
}

} // namespace

void StockTableDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The cast fails if the view is ever given another model, such as a proxy, and the cell then
    // gets the standard painting.
    const auto* model = qobject_cast<const StockTableModel*>(index.model());
    if (!model) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The painter is shared by all cells, so the pens, fonts and brushes set below must not leak
    // into the next one.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QColor fill = (index.row() % 2 == 0) ? QColor(Qt::white) : style::kStripe;
    painter->fillRect(
        option.rect, (option.state & QStyle::State_MouseOver) ? ui::tint(ui::role::kAccent, 0.06) : fill);
    switch (model->columnAt(index.column())) {
    case StockTableModel::Column::Product:
        paintProduct(painter, option.rect, index, option.font, *model);
        break;
    case StockTableModel::Column::Quantity:
        // Only the stock list draws a pill. For the low-stock list the case falls through, and the
        // quantity is drawn like an amount.
        if (model->kind() == StockTableModel::Kind::StockList) {
            paintPill(painter, option.rect, index.data().toString(),
                toneColor(index.data(StockTableModel::ToneRole).toInt()),
                sized(option.font, 13, QFont::DemiBold));
            break;
        }
        [[fallthrough]];
    case StockTableModel::Column::Cost:
    case StockTableModel::Column::Sale:
        painter->setFont(sized(option.font, 14, QFont::Normal));
        painter->setPen(ui::role::kInk);
        painter->drawText(option.rect.adjusted(6, 0, -6, 0), Qt::AlignCenter,
            option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, option.rect.width() - 12));
        break;
    }
    painter->setPen(ui::role::kBorder);
    // Drawn last, over the fill and the text, as the line between rows; the view's own grid is
    // switched off.
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}

StockTableView::StockTableView(StockTableModel* model, int rowHeight, QWidget* parent)
    : QTableView(parent)
    , m_model(model)
{
    setModel(model);
    setItemDelegate(new StockTableDelegate(this));
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setWordWrap(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    // Fixed keeps the user from dragging the columns, while fitColumns can still set their widths
    // by resizeSection.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setFixedHeight(44);
    viewport()->setCursor(Qt::PointingHandCursor);
    setStyleSheet(
        QStringLiteral("QTableView { background: white; border: 1px solid %1; border-radius: 12px; }"
                       "QHeaderView::section { background: %2; color: %3; border: none;"
                       " border-bottom: 1px solid %1; padding: 0 14px; font-size: 13px; font-weight: 700; }")
            .arg(ui::role::kBorder.name(), ui::role::kSurface.name(), ui::role::kInk.name()));
    connect(
        this, &QTableView::clicked, this, [this](const QModelIndex& index) { emit rowTapped(index.row()); });
    // setRows may change the number of columns without the view being resized, so the reset itself
    // has to trigger a new fit.
    connect(model, &QAbstractItemModel::modelReset, this, &StockTableView::fitColumns);
}

void StockTableView::setLeastWidths(std::vector<int> widths)
{
    // Needs an entry for every Column, four in all, even while the cost is hidden: fitColumns
    // indexes by Column, and at() throws on a shorter list.
    m_least = std::move(widths);
    fitColumns();
}

void StockTableView::fitColumns()
{
    // Widens the least widths by one common factor and never shrinks them. Without the cost the
    // defaults sum to 260 + 100 + 130 = 490; in a room of 700 the factor is about 1.43, giving 371
    // and 142, and the last column takes the remaining 187. In a room of 400 the factor stays 1
    // and the table scrolls sideways.
    const int columns = m_model->columnCount();
    int least = 0;
    for (int c = 0; c < columns; ++c)
        least += m_least.at(std::size_t(m_model->columnAt(c)));
    const int room = viewport()->width();
    const double scale = least > 0 && room > least ? double(room) / least : 1.0;
    int used = 0;
    for (int c = 0; c < columns; ++c) {
        // Cutting the scaled widths down to whole pixels loses a few, so the last column gets what
        // is left and the row ends flush with the edge.
        const int width = c == columns - 1 && scale > 1.0
            ? room - used
            : int(m_least.at(std::size_t(m_model->columnAt(c))) * scale);
        horizontalHeader()->resizeSection(c, width);
        used += width;
    }
}

void StockTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    fitColumns();
}

} // namespace orvella::products
