#pragma once

#include "printing/logic/engine/thermer_text_style.h"
#include "printing/logic/engine/thermer_widget.h"

#include <QList>

namespace orvella::printing {

class ThermerTable;

// Measuring of receipt elements at an available width, through TextMeasurementCache.
class LayoutUtils final
{
public:
    static double calculateWidgetHeight(const ThermerWidget& widget, Qt::LayoutDirection direction,
                                        double availableWidth);
    static double calculateWidgetWidth(const ThermerWidget& widget, Qt::LayoutDirection direction,
                                       double availableWidth);
    // One width per column: listed fractions as given (neither clamped nor scaled), the
    // unlisted columns sharing 1 - (sum of the listed ones) equally.
    static QList<double> calculateCellWidths(const ThermerTable& table, int columnCount, double tableWidth);

    // The style of every rule and border glyph ("-" and "|"): the receipt face, black, 20 px,
    // weight 500.
    static const ThermerTextStyle& ruleStyle();
    // The height of one "-" in the rule style at width (one line).
    static double ruleHeight(double width);
    // How many "-" glyphs fit in width (0 when a glyph has no width).
    static int dividerGlyphCount(double width);
    // The measured height of a table: the header block (rule, tallest header cell, row
    // spacing, rule) and the data rows with the row spacing between them.
    static double tableHeight(const ThermerTable& table, Qt::LayoutDirection direction, double width);
    // The tallest cell of a row, each cell measured at its column's width. A row with more
    // cells than the table has columns throws ThermerError.
    static double rowCellsHeight(const ThermerWidgetList& cells, const QList<double>& columnWidths,
                                 Qt::LayoutDirection direction);
};

} // namespace orvella::printing
