/*
 * Draws the measured elements of a receipt onto a canvas, from top to bottom. paint() walks the
 * top-level items, and paintWidget() picks the method for each element's type; rows, columns,
 * tables and aligned elements call paintWidget() again for their children. Horizontal placement
 * moves the canvas, while y is passed down as a position on the whole bitmap. Sizes come from
 * LayoutUtils and texts from TextMeasurementCache, so drawing relies on the same measurements as
 * the layout did.
 */
#include "printing/logic/engine/thermer_painter.h"

#include "printing/logic/engine/layout_utils.h"
#include "printing/logic/engine/text_measurement_cache.h"
#include "printing/logic/engine/thermer_align.h"
#include "printing/logic/engine/thermer_column.h"
#include "printing/logic/engine/thermer_divider.h"
#include "printing/logic/engine/thermer_error.h"
#include "printing/logic/engine/thermer_expanded.h"
#include "printing/logic/engine/thermer_image.h"
#include "printing/logic/engine/thermer_row.h"
#include "printing/logic/engine/thermer_sized_box.h"
#include "printing/logic/engine/thermer_table.h"
#include "printing/logic/engine/thermer_text.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace orvella::printing {

namespace {

// Saves the canvas state and restores it on the way out, a failure included.
class SavedState final
{
public:
    explicit SavedState(QPainter& canvas)
        : m_canvas(canvas)
    {
        m_canvas.save();
    }
    ~SavedState() { m_canvas.restore(); }
    // A copy would call restore() a second time for one save().
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    QPainter& m_canvas;
};

// Runs draw with the canvas moved right by x, restoring it afterwards.
template <class Draw>
void translated(QPainter& canvas, double x, Draw&& draw)
{
    const SavedState saved(canvas);
    // Only x moves. Paint methods therefore draw from x = 0 within their own box but must be given
    // y in bitmap coordinates.
    canvas.translate(x, 0);
    draw();
}

// Gives each expanded child its flex share of the free space, in sizes at its position; none
// when there is no free space or no flex.
void shareFreeSpace(const ThermerWidgetList& children, QList<double>& sizes, double free)
{
    // The sum has to be complete before any share is worked out. With flex 1 and 3 and 200 px
    // free, the children get 50 and 150.
    int flexSum = 0;
    for (const ThermerWidgetPtr& child : children)
        if (const auto* expanded = dynamic_cast<const ThermerExpanded*>(child.get()))
            flexSum += expanded->flex();
    for (qsizetype i = 0; i < children.size(); ++i)
        if (const auto* expanded = dynamic_cast<const ThermerExpanded*>(children.at(i).get()))
            sizes[i] = flexSum > 0 && free > 0 ? double(expanded->flex()) / flexSum * free : 0.0;
}

} // namespace

ThermerPainter::ThermerPainter(QList<LayoutItem> items, double itemGap, Qt::LayoutDirection textDirection)
    : m_items(std::move(items))
    , m_itemGap(itemGap)
    , m_direction(textDirection)
{
}

// Items must hold non-null widgets, which ThermerLayout::layoutItems() ensures by throwing on a
// null one.
void ThermerPainter::paint(QPainter& canvas, QSizeF size) const
{
    double y = 0;
    for (const LayoutItem& item : m_items) {
        // The box is the whole bitmap, not the item's own area; the item's height only decides
        // where the next one starts.
        paintWidget(canvas, *item.widget, size, y);
        y += item.height + m_itemGap;
    }
}

// A new element type needs its own branch here, or painting ends in the exception at the bottom.
void ThermerPainter::paintWidget(QPainter& canvas, const ThermerWidget& widget, QSizeF box, double y) const
{
    if (const auto* text = dynamic_cast<const ThermerText*>(&widget))
        paintText(canvas, *text, box.width(), y);
    else if (dynamic_cast<const ThermerSizedBox*>(&widget))
        return;
    else if (const auto* expanded = dynamic_cast<const ThermerExpanded*>(&widget)) {
        // The enclosing row or column has already sized the box to the flex share, so it passes
        // through unchanged.
        if (expanded->child())
            paintWidget(canvas, *expanded->child(), box, y);
    } else if (dynamic_cast<const ThermerDivider*>(&widget))
        paintHorizontalBorder(canvas, box.width(), y);
    else if (const auto* row = dynamic_cast<const ThermerRow*>(&widget))
        paintRow(canvas, *row, box.width(), y);
    else if (const auto* column = dynamic_cast<const ThermerColumn*>(&widget))
        paintColumn(canvas, *column, box, y);
    else if (const auto* table = dynamic_cast<const ThermerTable*>(&widget))
        paintTable(canvas, *table, box.width(), y);
    else if (const auto* align = dynamic_cast<const ThermerAlign*>(&widget))
        paintAlign(canvas, *align, box.width(), y);
    else if (const auto* image = dynamic_cast<const ThermerImage*>(&widget))
        paintImage(canvas, *image, box, y);
    else
        throw ThermerError(QStringLiteral("Unknown widget type: ") + widget.typeName());
}

void ThermerPainter::paintText(QPainter& canvas, const ThermerText& text, double width, double y) const
{
    // The width is part of the cache key, so the measured layout is found again only if this box
    // is as wide as the one used for measuring.
    const auto laidOut
        = TextMeasurementCache::getPainter(text.text(), text.style(), m_direction, text.textAlign(), width);
    // For a box of 384 and a layout 84 wide, 300 is free: centred text starts at 150 and
    // right-aligned text at 300.
    const double free = width - laidOut->width();
    const bool rtl = m_direction == Qt::RightToLeft;
    double x = 0;
    switch (text.textAlign()) {
    case TextAlign::center: x = free / 2; break;
    case TextAlign::right: x = free; break;
    case TextAlign::left: x = 0; break;
    // Left and right are fixed sides, whereas start, justify and end swap sides with the text
    // direction.
    case TextAlign::start:
    case TextAlign::justify: x = rtl ? free : 0; break;
    case TextAlign::end: x = rtl ? 0 : free; break;
    }
    laidOut->draw(canvas, QPointF(x, y));
}

// Measures the children, shares out the free width, then places them by the main axis alignment.
// No child may be null, as each is dereferenced.
void ThermerPainter::paintRow(QPainter& canvas, const ThermerRow& row, double width, double y) const
{
    const ThermerWidgetList& children = row.children();
    const qsizetype n = children.size();
    // An empty row must leave here: the maximum below would read past the end, and spaceAround
    // would divide by zero.
    if (n == 0)
        return;

    QList<double> widths(n, 0.0);
    QList<double> heights(n, 0.0);
    double fixed = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const ThermerWidget& child = *children.at(i);
        const double own = LayoutUtils::calculateWidgetWidth(child, m_direction, width);
        heights[i] = LayoutUtils::calculateWidgetHeight(child, m_direction, own);
        // An expanded child keeps width 0 for now and adds nothing to the fixed sum;
        // shareFreeSpace() fills in its width afterwards.
        if (!dynamic_cast<const ThermerExpanded*>(&child)) {
            widths[i] = own;
            fixed += own;
        }
    }
    const double rowHeight = *std::max_element(heights.cbegin(), heights.cend());
    shareFreeSpace(children, widths, width - fixed);

    // Once an expanded child with a positive flex has taken up the free space, total equals the
    // width and the alignments below leave no gaps.
    double total = 0;
    for (double w : widths)
        total += w;
    const bool rtl = m_direction == Qt::RightToLeft;
    // This is the left edge of the next child in left-to-right, but its right edge in
    // right-to-left, where children are placed from the right.
    double position = 0;
    double gap = 0;
    switch (row.mainAxisAlignment()) {
    case ThermerMainAxisAlignment::start: position = rtl ? width : 0; break;
    case ThermerMainAxisAlignment::center:
        position = rtl ? width - (width - total) / 2 : (width - total) / 2;
        break;
    // In right-to-left the first child's right edge is at total, so the last child ends at the
    // left edge, 0.
    case ThermerMainAxisAlignment::end: position = rtl ? total : width - total; break;
    case ThermerMainAxisAlignment::spaceBetween:
        position = rtl ? width : 0;
        // A single child has no neighbour to be spaced from, and n - 1 would be a division by
        // zero.
        gap = n > 1 ? (width - total) / double(n - 1) : 0;
        break;
    case ThermerMainAxisAlignment::spaceAround:
        // Half a gap goes at each end: width 380 and two children of 100 give a gap of 90 and
        // lefts of 45 and 235.
        gap = (width - total) / double(n);
        position = rtl ? width - gap / 2 : gap / 2;
        break;
    case ThermerMainAxisAlignment::spaceEvenly:
        // The ends get a full gap: the same two children in 380 give a gap of 60 and lefts of 60
        // and 220. In right-to-left the first child is at 220 and the second at 60.
        gap = (width - total) / double(n + 1);
        position = rtl ? width - gap : gap;
        break;
    }

    for (qsizetype i = 0; i < n; ++i) {
        const bool last = i == n - 1;
        double left = 0;
        if (rtl) {
            // The width comes off before left is read, because position is still the child's right
            // edge.
            position -= widths[i];
            left = position;
            if (!last)
                position -= gap;
        } else {
            left = position;
            position += widths[i];
            if (!last)
                position += gap;
        }
        // Centres the child vertically: one 24 high in a row of 40 starts 8 below the row's top.
        const double top = y + (rowHeight - heights[i]) / 2;
        translated(canvas, left,
                   [&] { paintWidget(canvas, *children.at(i), QSizeF(widths[i], rowHeight), top); });
    }
}

void ThermerPainter::paintColumn(QPainter& canvas, const ThermerColumn& column, QSizeF box, double y) const
{
    const ThermerWidgetList& children = column.children();
    const qsizetype n = children.size();
    if (n == 0)
        return;

    const double width = box.width();
    QList<double> heights(n, 0.0);
    double fixed = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const ThermerWidget& child = *children.at(i);
        if (dynamic_cast<const ThermerExpanded*>(&child))
            continue;
        // Measured at the same width the drawing loop uses below, so wrapped text fills the height
        // reserved for it.
        heights[i] = LayoutUtils::calculateWidgetHeight(child, m_direction,
                                                        LayoutUtils::calculateWidgetWidth(child, m_direction, width));
        fixed += heights[i];
    }
    // The gaps come off before sharing: a box of 100 with fixed children of 20 and 30 and one
    // expanded child leaves 100 - 50 - 6 = 44.
    shareFreeSpace(children, heights, box.height() - fixed - ThermerColumn::kSpacing * double(n - 1));

    double top = y;
    for (qsizetype i = 0; i < n; ++i) {
        const ThermerWidget& child = *children.at(i);
        const double childWidth = LayoutUtils::calculateWidgetWidth(child, m_direction, width);
        // The start edge is the right-hand side in right-to-left.
        const double left = m_direction == Qt::RightToLeft ? width - childWidth : 0;
        translated(canvas, left, [&] { paintWidget(canvas, child, QSizeF(childWidth, heights[i]), top); });
        top += heights[i] + ThermerColumn::kSpacing;
    }
}

void ThermerPainter::paintAlign(QPainter& canvas, const ThermerAlign& align, double width, double y) const
{
    if (!align.child())
        return;
    const ThermerWidget& child = *align.child();
    const double childWidth = LayoutUtils::calculateWidgetWidth(child, m_direction, width);
    const double childHeight = LayoutUtils::calculateWidgetHeight(child, m_direction, width);
    const bool rtl = m_direction == Qt::RightToLeft;
    double left = 0;
    // Start and end follow the text direction, while centre is the same in both: a child of 100 in
    // 384 sits at 142.
    switch (align.alignment()) {
    case ThermerAlignment::start: left = rtl ? width - childWidth : 0; break;
    case ThermerAlignment::center: left = (width - childWidth) / 2; break;
    case ThermerAlignment::end: left = rtl ? 0 : width - childWidth; break;
    }
    translated(canvas, left, [&] { paintWidget(canvas, child, QSizeF(childWidth, childHeight), y); });
}

void ThermerPainter::paintImage(QPainter& canvas, const ThermerImage& image, QSizeF box, double y) const
{
    // Scaled to the box's width; never taller than the element's own height, so a picture
    // given a taller box (the whole bitmap at the top level) does not cover what follows.
    const QRectF target(0, y, box.width(), std::min(box.height(), image.height()));
    // The box can be empty, for example when an expanded child found no free space in its row.
    if (target.isEmpty() || image.image().isNull())
        return;
    const SavedState saved(canvas);
    canvas.setRenderHint(QPainter::SmoothPixmapTransform);
    canvas.drawImage(target, image.image());
}

// The y reached at the end is not returned. What follows the table is placed by its measured
// height, so these steps and the LayoutUtils measurement must add up to the same amount.
void ThermerPainter::paintTable(QPainter& canvas, const ThermerTable& table, double width, double y) const
{
    // Worked out once for the whole table, so the header and the rows share their column edges.
    const QList<double> widths = LayoutUtils::calculateCellWidths(table, table.columnCount(), width);
    const bool grid = table.gridLines();

    if (const auto& header = table.header()) {
        if (grid) {
            paintLine(canvas, width, y);
            y += 2;
        } else {
            y += paintHorizontalBorder(canvas, width, y);
        }
        const double height = LayoutUtils::rowCellsHeight(header->cells, widths, m_direction);
        paintTableRow(canvas, table, header->cells, widths, width, height, y);
        // With a grid, y = 0, a header 30 high and a row spacing of 4, the cells start at 2, the
        // second line is at 38 and the first row at 44.
        y += height + table.rowSpacing() + 2;
        if (grid) {
            paintLine(canvas, width, y);
            y += 2;
        } else {
            y += paintHorizontalBorder(canvas, width, y);
        }
        y += table.rowSpacing();
    }

    const QList<ThermerTableRow>& rows = table.rows();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const double height = LayoutUtils::rowCellsHeight(rows.at(r).cells, widths, m_direction);
        paintTableRow(canvas, table, rows.at(r).cells, widths, width, height, y);
        y += height;
        // Continuing at 44 with a row 20 high, the grid line falls at 70 and the next row starts
        // at 76; without a grid it would start at 68.
        if (grid) {
            y += table.rowSpacing() + 2;
            paintLine(canvas, width, y);
            y += 2;
        }
        // The last row adds no spacing here, since no row follows it.
        if (r != rows.size() - 1)
            y += table.rowSpacing();
    }
}

// Needs at least as many widths as there are cells, because both are read by the same index.
void ThermerPainter::paintTableRow(QPainter& canvas, const ThermerTable& table, const ThermerWidgetList& cells,
                                   const QList<double>& widths, double tableWidth, double rowHeight,
                                   double y) const
{
    const bool rtl = m_direction == Qt::RightToLeft;
    double before = 0;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const double cellWidth = widths.at(i);
        // Widths 200 and 100 in a table of 384 give lefts of 0 and 200, or 184 and 84 in
        // right-to-left.
        const double left = rtl ? tableWidth - before - cellWidth : before;
        translated(canvas, left, [&] { paintWidget(canvas, *cells.at(i), QSizeF(cellWidth, rowHeight), y); });
        if (table.gridLines()) {
            // Between cells and after the last one; mirrored in right-to-left.
            const double startEdge = rtl ? left + cellWidth : left;
            const double endEdge = rtl ? left : left + cellWidth;
            // The first cell's start edge gets no bar, so three cells draw three bars: two between
            // them and one at the end.
            if (i > 0)
                paintVerticalBorder(canvas, startEdge, y, rowHeight);
            if (i == cells.size() - 1)
                paintVerticalBorder(canvas, endEdge, y, rowHeight);
        }
        before += cellWidth;
    }
}

// Returns the height of the dashes so that a table can move y past them. The layout is
// left-to-right whatever the receipt's direction.
double ThermerPainter::paintHorizontalBorder(QPainter& canvas, double width, double y) const
{
    const QString dashes(LayoutUtils::dividerGlyphCount(width), QLatin1Char('-'));
    const auto laidOut = TextMeasurementCache::getPainter(dashes, LayoutUtils::ruleStyle(), Qt::LeftToRight,
                                                          TextAlign::left, width);
    laidOut->draw(canvas, QPointF(0, y));
    return laidOut->height();
}

void ThermerPainter::paintVerticalBorder(QPainter& canvas, double x, double top, double height) const
{
    static const QString bar = QStringLiteral("|");
    // The constant maximum width keeps the cache key the same for each bar, so one layout serves
    // them all.
    const auto glyph = TextMeasurementCache::getPainter(bar, LayoutUtils::ruleStyle(), Qt::LeftToRight,
                                                        TextAlign::left, 100);
    const double glyphHeight = glyph->height();
    // A zero height on either side would make the count or the step below a division by zero.
    if (glyphHeight <= 0 || height <= 0)
        return;
    // Rounding up makes the glyphs overlap rather than leave breaks: a height of 50 with glyphs of
    // 28 gives two, 25 apart.
    const int count = int(std::ceil(height / glyphHeight));
    for (int i = 0; i < count; ++i)
        glyph->draw(canvas, QPointF(x - glyph->width() / 2, top + height / count * i));
}

void ThermerPainter::paintLine(QPainter& canvas, double width, double y) const
{
    const SavedState saved(canvas);
    // Antialiasing could spread the 1 px line over two rows of grey instead of one black row.
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(QPen(Qt::black, 1));
    canvas.drawLine(QLineF(0, y, width, y));
}

} // namespace orvella::printing
