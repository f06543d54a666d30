/*
 * Lays out a grid of cells, finds where a page may end in it, and paints it whole or in parts.
 * performLayout settles column widths, then row heights, and fills m_widths, m_heights, m_tops and
 * m_cellOffsets; breaking and painting only read these, so layout must come first. Plain text rows
 * are resolved once into m_rowTexts, where a text is drawn from a measured line or from an
 * element. lastBreak and paintPart count from the table's top, breakInRow and RowSlice from a
 * row's top. Both painting calls turn their rows into slices for paintRows.
 */
#include "core/documents/pdf/table.h"

#include "core/documents/pdf/box.h"
#include "core/documents/pdf/font_set.h"
#include "core/documents/pdf/glyph_batch.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace orvella::pdf {

Table::Table(std::vector<TableRow> rows, Options options)
    : m_rows(std::move(rows))
    , m_options(std::move(options))
{
    // Only the unbroken run of repeat rows at the start counts. Flags yes, yes, no, yes give a
    // header of 2, and the last row is then treated as data.
    while (m_headerCount < int(m_rows.size()) && m_rows[std::size_t(m_headerCount)].repeat)
        ++m_headerCount;
    for (const TableRow& row : m_rows)
        m_columns = std::max(m_columns, row.columnCount());
    // One slot a row, null until resolveTexts fills it. textCell and cellWidget index it by row
    // without a check, so it must stay as long as m_rows.
    m_rowTexts.resize(m_rows.size());
}

std::unique_ptr<Table> Table::fromTextArray(const QStringList& headers, const std::vector<QStringList>& data,
                                            const TextTableStyle& style, Options options)
{
    std::vector<TableRow> rows;
    rows.reserve(data.size() + 1);
    const auto headerStyle = std::make_shared<const TableTextStyle>(TableTextStyle { style.headerStyle, {} });
    const auto cellStyle = std::make_shared<const TableTextStyle>(TableTextStyle { style.cellStyle, {} });
    if (!headers.isEmpty()) {
        TableRow header;
        header.repeat = true;
        header.fill = style.headerFill;
        header.texts = headers;
        header.textStyle = headerStyle;
        rows.push_back(std::move(header));
    }
    for (std::size_t i = 0; i < data.size(); ++i) {
        TableRow row;
        // The index counts data rows only, so the header does not shift the pattern: with two
        // fills, data rows 0, 2 and 4 take the first one.
        if (!style.rowFills.empty())
            row.fill = style.rowFills[i % style.rowFills.size()];
        row.texts = data[i];
        row.textStyle = cellStyle;
        rows.push_back(std::move(row));
    }
    return std::make_unique<Table>(std::move(rows), std::move(options));
}

// Null when the row is not resolved, the column is past its texts, or an element has taken the
// text over. Callers then turn to cellWidget.
const Table::TextCell* Table::textCell(std::size_t row, std::size_t column) const
{
    const RowTexts* texts = m_rowTexts[row].get();
    if (!texts || column >= texts->cells.size() || texts->elements[column])
        return nullptr;
    return &texts->cells[column];
}

// For a plain row this finds only texts that were given an element. A text kept as a single line
// gives null here, just as a missing cell does.
Widget* Table::cellWidget(std::size_t row, std::size_t column) const
{
    const TableRow& r = m_rows[row];
    if (r.textStyle) {
        const RowTexts* texts = m_rowTexts[row].get();
        return texts && column < texts->elements.size() ? texts->elements[column].get() : nullptr;
    }
    return column < r.cells.size() ? r.cells[column].get() : nullptr;
}

// A plain row's texts resolved as Text resolves its one line: the merged style with the faces
// the text needs, its font, and its shaped line when it has one without line breaks.
void Table::resolveTexts(LayoutContext& context, std::size_t row)
{
    // Measuring and layout both come through here, so the first to arrive does the work and the
    // other reuses it.
    if (m_rowTexts[row])
        return;
    const TableRow& r = m_rows[row];
    auto texts = std::make_unique<RowTexts>();
    texts->cells.resize(std::size_t(r.texts.size()));
    texts->elements.resize(std::size_t(r.texts.size()));
    const TextStyle merged = r.textStyle->style.mergedOver(context.defaultStyle);
    const QColor mergedColor = merged.color.value_or(Qt::black);
    // Looked up at the first text that needs no fallback and shared by the rest of the row. -1
    // means not looked up yet.
    int mergedFont = -1;
    for (qsizetype c = 0; c < r.texts.size(); ++c) {
        const QString& text = r.texts.at(c);
        TextCell& cell = texts->cells[std::size_t(c)];
        const bool fallback = FontSet::needsDocumentFallback(text);
        if (!text.contains(QLatin1Char('\n'))) {
            int font = mergedFont;
            if (fallback) {
                const TextStyle base = FontSet::withDocumentFallback(merged, text);
                cell.color = base.color.value_or(Qt::black);
                font = context.fontIndexFor(base);
            } else {
                cell.color = mergedColor;
                if (mergedFont < 0)
                    mergedFont = font = context.fontIndexFor(merged);
            }
            // Texts the shaper takes are shaped again where they are drawn, which costs less
            // than keeping their glyphs from now until then.
            const LatinShaper* shaper = context.latinShaper(font);
            // The assignment in the condition matters: a line returned by takeLatinText makes it
            // false, and the next branch then takes its size from cell.line without calling
            // shapedLine. Only when no line comes back is the shaper kept for drawing.
            if (shaper && shaper->canShape(text) && !(cell.line = context.takeLatinText(font, text, cell.rawFont))) {
                cell.shaper = shaper;
                cell.width = shaper->width(text);
                cell.height = shaper->lineHeight();
            } else if (cell.line || (cell.line = context.shapedLine(font, text))) {
                cell.width = cell.line->width;
                cell.height = cell.line->height;
            }
        }
        // Reached by a text with a line break, which skipped the shaping above, or one for which
        // no line was obtained. Its TextCell stays at zero size and is not used again.
        if (!cell.shaper && !cell.line) {
            const std::size_t column = std::size_t(c);
            const TextAlign align = column < r.textStyle->aligns.size() ? r.textStyle->aligns[column] : TextAlign::Left;
            texts->elements[column] = std::make_unique<Text>(text, r.textStyle->style, align);
        }
    }
    m_rowTexts[row] = std::move(texts);
}

double Table::cellIntrinsic(LayoutContext& context, std::size_t row, std::size_t column)
{
    const TableRow& r = m_rows[row];
    if (!r.textStyle) {
        Widget* cell = column < r.cells.size() ? r.cells[column].get() : nullptr;
        return cell ? cell->maxIntrinsicWidth(context) : 0.0;
    }
    if (column >= std::size_t(r.texts.size()))
        return 0.0;
    // Must come before textCell, which gives null for a row that is not resolved.
    resolveTexts(context, row);
    // Rounded up to hundredths, so a width of 41.234 asks for 41.24 and the column is not made a
    // hair too narrow for its text.
    if (const TextCell* cell = textCell(row, column))
        return std::ceil(cell->width * 100) / 100;
    // The column is within the texts and has no line in use, so resolveTexts has made an element
    // and the pointer is not null.
    return cellWidget(row, column)->maxIntrinsicWidth(context);
}

// Returns the size of the cell within the padding. A width of -1 marks a missing cell, which
// performLayout leaves out of the row's height and offsets; a cell that is merely empty has a
// width of 0 or more.
QSizeF Table::layoutCell(LayoutContext& context, std::size_t row, std::size_t column, double inner)
{
    const TableRow& r = m_rows[row];
    const Constraints constraints { 0, inner, 0, kInfinity };
    if (!r.textStyle) {
        Widget* cell = column < r.cells.size() ? r.cells[column].get() : nullptr;
        return cell ? cell->layout(context, constraints) : QSizeF(-1, -1);
    }
    if (column >= std::size_t(r.texts.size()))
        return QSizeF(-1, -1);
    resolveTexts(context, row);
    RowTexts& texts = *m_rowTexts[row];
    if (!texts.elements[column]) {
        TextCell& cell = texts.cells[column];
        // The same rounding as in cellIntrinsic, so that measuring and fitting compare equal
        // numbers. A natural width of 41.24 fits an inner width of 41.24 but not one of 41.2.
        const double natural = std::ceil(cell.width * 100) / 100;
        if (natural <= inner) {
            // As Text lays out a line that fits.
            cell.size = constraints.constrain(QSizeF(natural, cell.height));
            const TextAlign align = column < r.textStyle->aligns.size() ? r.textStyle->aligns[column] : TextAlign::Left;
            cell.lineOffset = QPointF();
            // The cell is only as wide as its rounded text, so the slack is below 0.01: 41.24 -
            // 41.234 = 0.006, of which centring takes 0.003. The visible place in the column comes
            // from alignmentFor.
            if (align == TextAlign::Center || align == TextAlign::Right)
                cell.lineOffset.setX(std::max(0.0, (cell.size.width() - cell.width) * (align == TextAlign::Center ? 0.5 : 1.0)));
            return cell.size;
        }
        const TextAlign align = column < r.textStyle->aligns.size() ? r.textStyle->aligns[column] : TextAlign::Left;
        // Too wide for one line, so an element wraps it. The element is kept: from here on
        // textCell gives null for this column, and later layouts and painting go through the
        // element.
        texts.elements[column] = std::make_unique<Text>(r.texts.at(qsizetype(column)), r.textStyle->style, align);
    }
    return texts.elements[column]->layout(context, constraints);
}

// A header column past the end of headerAlignments falls through to cellAlignments, and from there
// to centre-left.
Alignment Table::alignmentFor(std::size_t row, std::size_t column) const
{
    if (int(row) < m_headerCount && column < m_options.headerAlignments.size())
        return m_options.headerAlignments[column];
    if (column < m_options.cellAlignments.size())
        return m_options.cellAlignments[column];
    return Alignment::centerLeft();
}

// Header rows count as well, and the padding is added even when no row has a cell in this column.
double Table::columnIntrinsic(LayoutContext& context, std::size_t column)
{
    double widest = 0;
    for (std::size_t r = 0; r < m_rows.size(); ++r)
        widest = std::max(widest, cellIntrinsic(context, r, column));
    return widest + m_options.cellPadding.horizontal();
}

double Table::maxIntrinsicWidth(LayoutContext& context)
{
    double width = 0;
    for (std::size_t c = 0; c < m_columns; ++c) {
        const TableColumnWidth spec = c < m_options.columnWidths.size() ? m_options.columnWidths[c]
                                                                        : TableColumnWidth::flex(1);
        // A flex column counts with its content, as there is no width to share out yet. A fixed
        // column of 50 beside a flex one whose widest cell is 30, with 4 of padding on each side,
        // gives 50 + 38 = 88.
        width += spec.kind == TableColumnWidth::Kind::Fixed ? spec.value : columnIntrinsic(context, c);
    }
    return width;
}

QSizeF Table::performLayout(LayoutContext& context, const Constraints& c)
{
    // Column widths.
    m_widths.assign(m_columns, 0);
    double fixed = 0;
    double intrinsic = 0;
    double totalFlex = 0;
    std::vector<TableColumnWidth> specs(m_columns, TableColumnWidth::flex(1));
    for (std::size_t i = 0; i < m_columns && i < m_options.columnWidths.size(); ++i)
        specs[i] = m_options.columnWidths[i];
    // Flex shares need a finite width to divide, so under an unbounded one the table takes its own
    // intrinsic width.
    const double available = c.boundedWidth() ? c.maxWidth : maxIntrinsicWidth(context);
    for (std::size_t i = 0; i < m_columns; ++i) {
        switch (specs[i].kind) {
        case TableColumnWidth::Kind::Fixed:
            m_widths[i] = specs[i].value;
            fixed += m_widths[i];
            break;
        case TableColumnWidth::Kind::Intrinsic:
            m_widths[i] = columnIntrinsic(context, i);
            intrinsic += m_widths[i];
            break;
        // A negative share counts as 0, here and where the free width is divided, so the shares
        // still add up to the whole.
        case TableColumnWidth::Kind::Flex: totalFlex += std::max(0.0, specs[i].value); break;
        }
    }
    // Fixed columns keep their width and the intrinsic ones shrink by one factor. With 300
    // available, 100 fixed and intrinsic widths of 150 and 250, the factor is 200 / 400 = 0.5,
    // which gives 75 and 125 and leaves nothing for flex columns.
    if (fixed + intrinsic > available && intrinsic > 0) {
        const double factor = std::max(0.0, available - fixed) / intrinsic;
        for (std::size_t i = 0; i < m_columns; ++i)
            if (specs[i].kind == TableColumnWidth::Kind::Intrinsic)
                m_widths[i] *= factor;
        intrinsic = std::max(0.0, available - fixed);
    }
    const double free = std::max(0.0, available - fixed - intrinsic);
    // With 300 available, 100 fixed and 80 intrinsic, 120 is free, and shares of 1 and 2 get 40
    // and 80. When all shares are 0 the test avoids a division by zero and those columns stay 0
    // wide.
    for (std::size_t i = 0; i < m_columns; ++i)
        if (specs[i].kind == TableColumnWidth::Kind::Flex && totalFlex > 0)
            m_widths[i] = free * std::max(0.0, specs[i].value) / totalFlex;
    const double width = std::accumulate(m_widths.begin(), m_widths.end(), 0.0);

    // Row heights and cell positions.
    const EdgeInsets& pad = m_options.cellPadding;
    m_heights.assign(m_rows.size(), 0);
    m_cellOffsets.assign(m_rows.size(), {});
    double total = 0;
    std::vector<QSizeF> sizes;
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        const std::size_t columns = m_rows[r].columnCount();
        double height = 0;
        sizes.assign(columns, QSizeF(-1, -1));
        for (std::size_t col = 0; col < columns; ++col) {
            // Padding wider than the column would make this negative, so it stops at 0.
            const double inner = std::max(0.0, m_widths[col] - pad.horizontal());
            sizes[col] = layoutCell(context, r, col, inner);
            if (sizes[col].width() >= 0)
                height = std::max(height, sizes[col].height());
        }
        height += pad.vertical();
        m_heights[r] = height;
        std::vector<QPointF>& offsets = m_cellOffsets[r];
        offsets.resize(columns);
        // A second pass, because aligning a cell vertically needs the final height of the row,
        // known only once all its cells are laid out.
        for (std::size_t col = 0; col < columns; ++col) {
            if (sizes[col].width() < 0)
                continue;
            const QSizeF content(std::max(0.0, m_widths[col] - pad.horizontal()), height - pad.vertical());
            offsets[col] = QPointF(pad.left, pad.top) + alignmentFor(r, col).offset(content, sizes[col]);
        }
        total += height;
    }
    // Holds one entry more than there are rows, so that m_tops[r + 1] is the bottom of row r.
    // Heights of 20, 30, 30 and 30 give 0, 20, 50, 80, 110.
    m_tops.assign(m_rows.size() + 1, 0);
    for (std::size_t r = 0; r < m_rows.size(); ++r)
        m_tops[r + 1] = m_tops[r] + m_heights[r];
    return c.constrain({ width, total });
}

std::optional<PageBreak> Table::lastBreak(double start, double limit, BreakAt at) const
{
    // After a data row, not after the last one: the deepest such bottom within the limit. The
    // tops only grow, so it is found by halving, not by a walk from the top on every page.
    std::optional<PageBreak> between;
    const std::size_t count = m_rows.size();
    // A break between rows needs two data rows, as neither the header's bottom nor the table's own
    // bottom counts.
    if (count >= std::size_t(m_headerCount) + 2) {
        const auto first = m_tops.begin() + m_headerCount + 1;
        const auto last = m_tops.begin() + std::ptrdiff_t(count);
        // With one header row and tops 0, 20, 50, 80, 110, the range searched is 50 and 80. A
        // limit of 90 gives 80, a limit of 40 gives none. The 0.01 absorbs rounding in the summed
        // heights.
        const auto after = std::upper_bound(first, last, limit + 0.01);
        // A break at or above start would leave an empty part and the flow would not advance.
        if (after != first && *(after - 1) > start + 0.01)
            between = PageBreak { *(after - 1), *(after - 1) };
    }
    if (at == BreakAt::Between || count <= std::size_t(m_headerCount))
        return between;
    // Inside the data row the limit falls in, between its cells' lines.
    const auto crossing = std::upper_bound(m_tops.begin() + m_headerCount + 1, m_tops.end(), limit + 0.01);
    // Every bottom is within the limit, so no row is cut by it.
    if (crossing == m_tops.end())
        return between;
    // The entry found is the bottom of the crossed row, hence the - 1: a limit of 90 finds 110 at
    // index 4 and so row 3, whose top is 80. The search starts past the header, so a header row is
    // not split.
    const std::size_t row = std::size_t(crossing - m_tops.begin()) - 1;
    const double top = m_tops[row];
    // Happens when the limit falls within the header: a limit of 10 finds the first data row,
    // whose top at 20 lies below it.
    if (top >= limit)
        return between;
    // Moved into the row's own coordinates and back again in the result. A limit of 90 in a row
    // with its top at 80 becomes 10.
    const auto inside = breakInRow(row, std::max(0.0, start - top), limit - top);
    if (!inside || inside->end + top <= start + 0.01)
        return between;
    return PageBreak { inside->end + top, inside->resume + top };
}

// breakInRow and paintRowPart must agree on this value, or a break found between two lines would
// cut through a line when painted.
double Table::splitCellTop() const
{
    return m_options.cellPadding.top;
}

// A row split over pages has its cells at its top (what is beside a long cell goes to the
// first part). The break is the lowest end at or above limit at which no cell has a line
// across it: the long cell's breaks are tried from the lowest up.
std::optional<PageBreak> Table::breakInRow(std::size_t row, double start, double limit) const
{
    const std::size_t columns = m_rows[row].columnCount();
    const double cellTop = splitCellTop();
    // The cell reaching lowest that can break decides where the part may end.
    const Widget* longest = nullptr;
    double longestBottom = 0;
    for (std::size_t col = 0; col < columns; ++col) {
        // Single-line texts have no widget and cannot lead the search, so a row made up only of
        // them does not split. Of two equally long cells the first is taken.
        const Widget* cell = cellWidget(row, col);
        if (cell && cellTop + cell->contentHeight() > longestBottom) {
            longest = cell;
            longestBottom = cellTop + cell->contentHeight();
        }
    }
    if (!longest)
        return std::nullopt;
    // The part may start within the padding above the cells, which in cell coordinates would be
    // negative.
    const double from = std::max(0.0, start - cellTop);
    double below = limit - cellTop;
    for (int tries = 0; tries < 10000; ++tries) {
        const auto candidate = longest->lastBreak(from, below, BreakAt::Within);
        // Without a break below the part's start there is no progress to make, and the row stays
        // unsplit here.
        if (!candidate || candidate->end <= from)
            return std::nullopt;
        const double end = candidate->end + cellTop;
        double resume = candidate->resume + cellTop;
        bool clear = true;
        for (std::size_t col = 0; col < columns && clear; ++col) {
            const Widget* cell = cellWidget(row, col);
            if (cell == longest)
                continue;
            const double bottom = cellTop
                + (cell ? cell->contentHeight()
                        : (textCell(row, col) ? textCell(row, col)->size.height() : 0.0));
            // A cell that stops above the end, or was finished in an earlier part, cannot have a
            // line across it. A missing cell counts as 0 high and always passes.
            if (bottom <= end + 0.01 || bottom <= start + 0.01)
                continue;
            // A cell running across the end: it must have a gap between two lines there.
            const auto gap = cell ? cell->lastBreak(from, end - cellTop, BreakAt::Within) : std::nullopt;
            // The neighbour's gap must enclose the end. For an end at 60, a gap from 58 to 61 will
            // do, while one from 50 to 52 means that a line runs across 60. A single-line text has
            // no gap and blocks the end.
            if (!gap || gap->end + cellTop > end + 0.01 || gap->resume + cellTop < end - 0.01) {
                clear = false;
                break;
            }
            // The next part starts at the earliest resume, so no cell loses its next line: 63 and
            // 61 give 61.
            resume = std::min(resume, gap->resume + cellTop);
        }
        // Resuming above the end would paint a strip of the row twice, so the end is the least it
        // can be.
        if (clear)
            return PageBreak { end, std::max(end, resume) };
        // Steps just above the rejected end. The 0.02 is more than the 0.01 tolerance used in
        // these comparisons, so the same break is not offered again.
        below = candidate->end - 0.02;
    }
    return std::nullopt;
}

double Table::repeatedHeight(double start) const
{
    // The part starting at 0 holds the header as ordinary rows, so only later parts need room for
    // it. The top of the first data row is the summed height of the header rows.
    return start > 0 && m_headerCount > 0 ? m_tops[std::size_t(m_headerCount)] : 0.0;
}

// Stacks the slices from origin down without gaps, whatever their places in the table, which is
// how a repeated header comes to stand right above a later row.
void Table::paintRows(QPainter& painter, QPointF origin, const std::vector<RowSlice>& rows) const
{
    if (rows.empty())
        return;
    const double width = std::accumulate(m_widths.begin(), m_widths.end(), 0.0);
    double y = origin.y();
    std::vector<double> tops;
    tops.reserve(rows.size() + 1);
    // Row fills first, then the cells: the rows do not overlap, so this draws what row by row
    // would, with fewer changes of brush and pen. Texts go through one glyph batch.
    painter.save();
    painter.setPen(Qt::NoPen);
    for (const RowSlice& slice : rows) {
        // These tops are places on the page, one for each slice and the last bottom, unlike
        // m_tops, which is measured within the whole table.
        tops.push_back(y);
        if (const auto& fill = m_rows[slice.row].fill) {
            painter.setBrush(*fill);
            painter.drawRect(QRectF(origin.x(), y, width, slice.to - slice.from));
        }
        y += slice.to - slice.from;
    }
    tops.push_back(y);
    GlyphBatch glyphs;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t r = rows[i].row;
        const std::size_t columns = m_rows[r].columnCount();
        double x = origin.x();
        // A cut row cannot use m_cellOffsets as it stands, since those offsets align its cells
        // within the full height.
        if (rows[i].from > 0 || rows[i].to < m_heights[r] - 0.01) {
            paintRowPart(painter, QPointF(x, tops[i]), rows[i], glyphs);
            continue;
        }
        for (std::size_t col = 0; col < columns; ++col) {
            const QPointF at = QPointF(x, tops[i]) + m_cellOffsets[r][col];
            if (const TextCell* text = m_rows[r].textStyle ? textCell(r, col) : nullptr) {
                if (text->shaper)
                    glyphs.add(*text->shaper, m_rows[r].texts.at(qsizetype(col)), at + text->lineOffset, text->rawFont,
                               text->color);
                else
                    glyphs.add(*text->line, at + text->lineOffset, text->color);
            } else if (const Widget* cell = cellWidget(r, col)) {
                const auto* rich = dynamic_cast<const RichText*>(cell);
                if (!rich || !rich->addGlyphs(glyphs, at)) {
                    // What the row gathered so far goes first: the text stays in row order.
                    glyphs.draw(painter);
                    cell->paint(painter, at);
                }
            }
            // Advances past missing cells too, so the later cells keep to their columns.
            x += m_widths[col];
        }
    }
    // Nothing batched is drawn until now, so this has to come before the grid lines are laid on
    // top.
    glyphs.draw(painter);
    painter.restore();

    // Grid lines.
    painter.save();
    const TableBorder& b = m_options.border;
    const auto line = [&](const BorderSide& side, QPointF from, QPointF to) {
        paintBorderSide(painter, side, from, to);
    };
    const double left = origin.x();
    const double right = origin.x() + width;
    const double top = tops.front();
    const double bottom = tops.back();
    // The first and last tops belong to the outer sides. Three slices have four tops and get lines
    // at the second and third, including the one below a repeated header.
    if (b.horizontalInside.visible())
        for (std::size_t i = 1; i + 1 < tops.size(); ++i)
            line(b.horizontalInside, { left, tops[i] }, { right, tops[i] });
    if (b.verticalInside.visible()) {
        double x = left;
        for (std::size_t col = 0; col + 1 < m_widths.size(); ++col) {
            x += m_widths[col];
            line(b.verticalInside, { x, top }, { x, bottom });
        }
    }
    line(b.top, { left, top + b.top.width / 2 }, { right, top + b.top.width / 2 });
    line(b.bottom, { left, bottom - b.bottom.width / 2 }, { right, bottom - b.bottom.width / 2 });
    line(b.left, { left + b.left.width / 2, top }, { left + b.left.width / 2, bottom });
    line(b.right, { right - b.right.width / 2, top }, { right - b.right.width / 2, bottom });
    painter.restore();
}

// The part [from, to) of a row split over pages, its cells at the row's top.
void Table::paintRowPart(QPainter& painter, QPointF origin, const RowSlice& slice, GlyphBatch& glyphs) const
{
    const std::size_t r = slice.row;
    const double cellTop = splitCellTop();
    // The rows above go first, then the row's lines of their own, then its long cells: the
    // order a reader gives the text back in.
    glyphs.draw(painter);
    std::vector<std::pair<const Widget*, QPointF>> cells; // with the cell's place from the row's left
    double x = origin.x();
    for (std::size_t col = 0; col < m_rows[r].columnCount(); ++col) {
        // Keeps the horizontal alignment from layout but replaces the vertical one by the common
        // top that breakInRow assumed.
        const QPointF offset(m_cellOffsets[r][col].x(), cellTop);
        if (const TextCell* text = m_rows[r].textStyle ? textCell(r, col) : nullptr) {
            // A line of its own goes to the part the row's top is in.
            if (slice.from <= cellTop + 0.01) {
                const QPointF at = QPointF(x, origin.y() - slice.from) + offset + text->lineOffset;
                if (text->shaper)
                    glyphs.add(
                        *text->shaper, m_rows[r].texts.at(qsizetype(col)), at, text->rawFont, text->color);
                else
                    for (const QGlyphRun& run : text->line->runs)
                        glyphs.add(run, at, text->color);
            }
        } else if (const Widget* cell = cellWidget(r, col)) {
            // Kept relative to the row's top left and not yet shifted by the slice, because
            // paintChildPart is given the slice's range as well.
            cells.emplace_back(cell, QPointF(x - origin.x() + offset.x(), offset.y()));
        }
        x += m_widths[col];
    }
    glyphs.draw(painter);
    for (const auto& [cell, offset] : cells)
        paintChildPart(*cell, painter, origin, offset, slice.from, slice.to);
}

void Table::paintPart(QPainter& painter, QPointF origin, double start, double end) const
{
    std::vector<RowSlice> rows;
    if (start > 0)
        for (int i = 0; i < m_headerCount; ++i)
            rows.push_back({ std::size_t(i), 0.0, m_heights[std::size_t(i)] });
    // The rows that start at or below start and end by end: one run, as the tops only grow;
    // a row split over pages gives its part between start and end.
    const auto tops = m_tops.begin();
    // Finds the first row starting below start; the one before it holds start. With tops 0, 20,
    // 50, 80 and start at 50 the search gives 3 and the row is 2.
    std::size_t r
        = std::size_t(std::upper_bound(tops, tops + std::ptrdiff_t(m_rows.size()), start + 0.01) - tops);
    r = r > 0 ? r - 1 : 0;
    // The header rows were already added above, so the data begins after them.
    if (start > 0)
        r = std::max(r, std::size_t(m_headerCount));
    for (; r < m_rows.size() && m_tops[r] < end - 0.01; ++r) {
        const double from = std::max(0.0, start - m_tops[r]);
        const double to = std::min(m_heights[r], end - m_tops[r]);
        // A row within 0.01 of whole is passed on as whole, which keeps the cell alignment from
        // layout instead of moving the cells to the top.
        if (from <= 0.01 && to >= m_heights[r] - 0.01)
            rows.push_back({ r, 0.0, m_heights[r] });
        else if (to > from + 0.01 && m_tops[r + 1] > start + 0.01)
            rows.push_back({ r, from, to });
    }
    paintRows(painter, origin, rows);
}

// Each row appears once at its full height, the header among them, so nothing is repeated or
// split.
void Table::paint(QPainter& painter, QPointF origin) const
{
    std::vector<RowSlice> rows(m_rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r)
        rows[r] = { r, 0.0, m_heights[r] };
    paintRows(painter, origin, rows);
}

} // namespace orvella::pdf
