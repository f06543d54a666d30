/*
 * Places widgets in a grid whose height is derived from its width. Adding an item, changing the
 * shape and resizing all end in relayout, which asks the shape function for columns and row
 * height, fixes the box's height and sets each item's geometry by hand.
 */
#include "home/ui/grid_box.h"

#include <algorithm>
#include <cmath>

namespace orvella::home {

GridBox::GridBox(int spacing, Shape shape, QWidget* parent)
    : QWidget(parent)
    , m_spacing(spacing)
    , m_shape(std::move(shape))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void GridBox::setShape(Shape shape)
{
    m_shape = std::move(shape);
    relayout();
}

void GridBox::addItem(QWidget* item)
{
    item->setParent(this);
    // A widget given a new parent is hidden, so it must be shown again.
    item->show();
    m_items.append(item);
    relayout();
}

GridBox::Shape GridBox::fixed(std::function<int(int)> columns, std::function<int(int)> rowHeight)
{
    return [columns = std::move(columns), rowHeight = std::move(rowHeight)](int width) {
        return layout::GridShape{std::max(1, columns(width)), rowHeight(width)};
    };
}

// The spacing must equal the box's own, or the cell width used here differs from the laid out one.
// Width 412 with 2 columns and spacing 12 gives cells of 200; a ratio of 1.25 makes rows of 160.
GridBox::Shape GridBox::aspect(std::function<int(int)> columns, std::function<double(int)> aspect, int spacing)
{
    return [columns = std::move(columns), aspect = std::move(aspect), spacing](int width) {
        const int c = std::max(1, columns(width));
        const double cell = double(width - (c - 1) * spacing) / c;
        const double ratio = aspect(width);
        return layout::GridShape{c, ratio > 0 ? int(std::floor(cell / ratio)) : 0};
    };
}

void GridBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void GridBox::relayout()
{
    // Items destroyed elsewhere have become null and drop out here, before they are counted.
    m_items.removeAll(nullptr);
    if (!m_shape)
        return;
    const layout::GridShape s = m_shape(width());
    const int columns = std::max(1, s.columns);
    // Rounds up: 5 items in 2 columns make 3 rows.
    const qsizetype rows = (m_items.size() + columns - 1) / columns;
    const int height = rows > 0 ? int(rows) * s.rowHeight + int(rows - 1) * m_spacing : 0;
    // Setting the height can bring a resize event and so a nested relayout; this check stops that
    // one from setting it again.
    if (this->height() != height || minimumHeight() != height)
        setFixedHeight(height);
    const double cell = double(width() - (columns - 1) * m_spacing) / columns;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const int row = int(i / columns);
        const int column = int(i % columns);
        // Both edges are rounded from exact positions, so errors do not add up: width 101, 3
        // columns and spacing 5 give widths 30, 31 and 30, the last ending at 101.
        const int left = int(std::round(column * (cell + m_spacing)));
        const int right = int(std::round(column * (cell + m_spacing) + cell));
        m_items[i]->setGeometry(left, row * (s.rowHeight + m_spacing), right - left, s.rowHeight);
    }
}

} // namespace orvella::home
