/*
 * Computes how much room receipt elements take before they are drawn. The height and width
 * functions find the concrete type of a widget by dynamic_cast and recurse into its children;
 * texts and rules are measured through TextMeasurementCache, while images and boxes report their
 * own size. Tables first turn their column fractions into widths, then measure each cell at its
 * column's width. Nothing is kept here between calls except the shared dash text and rule style.
 */
#include "printing/logic/engine/layout_utils.h"

#include "printing/logic/engine/receipt_font.h"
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

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvella::printing {

namespace {

const QString& dash()
{
    static const QString text = QStringLiteral("-");
    return text;
}

} // namespace

const ThermerTextStyle& LayoutUtils::ruleStyle()
{
    // Built once on first use and returned by reference afterwards, so every rule is measured with
    // an identical style.
    static const ThermerTextStyle style = [] {
        ThermerTextStyle s;
        s.fontFamily = ReceiptFont::family();
        s.fontSize = 20;
        s.fontWeight = 500;
        s.color = Qt::black;
        return s;
    }();
    return style;
}

double LayoutUtils::ruleHeight(double width)
{
    return TextMeasurementCache::getHeight(dash(), ruleStyle(), Qt::LeftToRight, TextAlign::left, width);
}

int LayoutUtils::dividerGlyphCount(double width)
{
    // Without a width limit: the glyph's own advance.
    const double glyph = TextMeasurementCache::getWidth(dash(), ruleStyle(), Qt::LeftToRight, TextAlign::left,
                                                        LaidOutText::kNoLimit);
    // Guards the division below, and keeps a negative width from giving a negative count.
    if (glyph <= 0 || width <= 0)
        return 0;
    // Rounded down so that the rule never exceeds the width: with a glyph 7.5 wide, a width of 384
    // gives 51.2 and so 51 glyphs.
    return int(std::floor(width / glyph));
}

// Containers pass availableWidth on to their children unchanged; only table cells get a narrower
// one. The width matters because text wraps: the same text can be taller in a narrow column.
double LayoutUtils::calculateWidgetHeight(const ThermerWidget& widget, Qt::LayoutDirection direction,
                                          double availableWidth)
{
    if (const auto* text = dynamic_cast<const ThermerText*>(&widget))
        return TextMeasurementCache::getHeight(text->text(), text->style(), direction, text->textAlign(),
                                               availableWidth);
    if (const auto* box = dynamic_cast<const ThermerSizedBox*>(&widget))
        return box->height();
    if (const auto* image = dynamic_cast<const ThermerImage*>(&widget))
        return image->height();
    // A wrapper adds no height of its own, and one without a child counts as 0.
    if (const auto* expanded = dynamic_cast<const ThermerExpanded*>(&widget))
        return expanded->child() ? calculateWidgetHeight(*expanded->child(), direction, availableWidth) : 0;
    if (const auto* align = dynamic_cast<const ThermerAlign*>(&widget))
        return align->child() ? calculateWidgetHeight(*align->child(), direction, availableWidth) : 0;
    if (dynamic_cast<const ThermerDivider*>(&widget))
        return ruleHeight(availableWidth);
    if (const auto* row = dynamic_cast<const ThermerRow*>(&widget)) {
        // Children stand side by side, so the tallest decides. Each is measured at the row's full
        // width, not at a share of it.
        double tallest = 0;
        for (const ThermerWidgetPtr& child : row->children())
            tallest = std::max(tallest, calculateWidgetHeight(*child, direction, availableWidth));
        return tallest;
    }
    if (const auto* column = dynamic_cast<const ThermerColumn*>(&widget)) {
        double total = 0;
        for (const ThermerWidgetPtr& child : column->children())
            total += calculateWidgetHeight(*child, direction, availableWidth);
        // Spacing lies between children only: three children get two gaps, and one child or none
        // gets no gap.
        if (column->children().size() > 1)
            total += ThermerColumn::kSpacing * double(column->children().size() - 1);
        return total;
    }
    if (const auto* table = dynamic_cast<const ThermerTable*>(&widget))
        return tableHeight(*table, direction, availableWidth);
    // A widget type not handled above takes no height, so a new type needs its own branch here to
    // be given room.
    return 0;
}

double LayoutUtils::calculateWidgetWidth(const ThermerWidget& widget, Qt::LayoutDirection direction,
                                         double availableWidth)
{
    if (const auto* text = dynamic_cast<const ThermerText*>(&widget))
        return TextMeasurementCache::getWidth(text->text(), text->style(), direction, text->textAlign(),
                                              availableWidth);
    if (const auto* image = dynamic_cast<const ThermerImage*>(&widget))
        return image->width();
    if (const auto* expanded = dynamic_cast<const ThermerExpanded*>(&widget))
        return expanded->child() ? calculateWidgetWidth(*expanded->child(), direction, availableWidth) : 0;
    // Every other type, rows, columns, tables and sized boxes among them, is taken to fill the
    // width it is offered.
    return availableWidth;
}

QList<double> LayoutUtils::calculateCellWidths(const ThermerTable& table, int columnCount, double tableWidth)
{
    double listed = 0;
    int unlisted = 0;
    for (int i = 0; i < columnCount; ++i) {
        if (auto it = table.columnWidths().constFind(i); it != table.columnWidths().constEnd())
            listed += it.value();
        else
            ++unlisted;
    }
    // With four columns, 0 listed at 0.5 and 1 at 0.2, the other two share 0.3 and get 0.15 each;
    // at a table width of 384 the widths are 192, 76.8, 57.6 and 57.6. The zero case avoids
    // dividing by zero when every column is listed.
    const double share = unlisted > 0 ? (1.0 - listed) / unlisted : 0.0;
    QList<double> widths;
    widths.reserve(columnCount);
    for (int i = 0; i < columnCount; ++i)
        widths.append(table.columnWidths().value(i, share) * tableWidth);
    return widths;
}

double LayoutUtils::rowCellsHeight(const ThermerWidgetList& cells, const QList<double>& columnWidths,
                                   Qt::LayoutDirection direction)
{
    double tallest = 0;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        // Checked before columnWidths.at(i), which must not be called past the end. A row with
        // fewer cells than columns is accepted.
        if (i >= columnWidths.size())
            throw ThermerError(QStringLiteral("Table row has %1 cells but the table has %2 columns")
                                   .arg(cells.size())
                                   .arg(columnWidths.size()));
        tallest = std::max(tallest, calculateWidgetHeight(*cells.at(i), direction, columnWidths.at(i)));
    }
    return tallest;
}

double LayoutUtils::tableHeight(const ThermerTable& table, Qt::LayoutDirection direction, double width)
{
    const QList<double> widths = calculateCellWidths(table, table.columnCount(), width);
    double height = 0;
    if (table.header()) {
        const double rule = ruleHeight(width);
        // With a rule of 24, a tallest header cell of 30 and a spacing of 5, the header block
        // takes 24 + 30 + 5 + 24 = 83.
        height += rule + rowCellsHeight(table.header()->cells, widths, direction) + table.rowSpacing() + rule;
    }
    for (qsizetype i = 0; i < table.rows().size(); ++i) {
        // The first data row gets no spacing before it, even below a header, whose block ends with
        // its rule.
        if (i > 0)
            height += table.rowSpacing();
        height += rowCellsHeight(table.rows().at(i).cells, widths, direction);
    }
    return height;
}

} // namespace orvella::printing
