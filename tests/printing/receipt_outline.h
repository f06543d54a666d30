/*
 * Walks an element tree by testing each widget's real type with dynamic_cast, and writes what it
 * finds as text. describe and describeAll call each other, so nested elements end up inside their
 * parent's line, while outline breaks top-level columns and tables over several lines. texts takes
 * a walk of its own that keeps only the printed words. Nothing here changes the widgets or keeps
 * state between calls.
 */
#pragma once

#include "printing/logic/engine/receipt_font.h"
#include "printing/logic/engine/thermer_align.h"
#include "printing/logic/engine/thermer_column.h"
#include "printing/logic/engine/thermer_divider.h"
#include "printing/logic/engine/thermer_expanded.h"
#include "printing/logic/engine/thermer_image.h"
#include "printing/logic/engine/thermer_layout.h"
#include "printing/logic/engine/thermer_row.h"
#include "printing/logic/engine/thermer_sized_box.h"
#include "printing/logic/engine/thermer_table.h"
#include "printing/logic/engine/thermer_text.h"

#include <QStringList>

// A receipt's element tree written out as lines, one per top-level element (tables take one
// line for their set-up and one per header or data row, columns one per child), so that a test can compare
// the texts, styles and order of a whole receipt with what the receipt must print:
//   Text 36b center "INVOICE"
//   Row spaceBetween [Text 24 left "Invoice: S-1" | Text 24 left "Date: 01 March 2025"]
//   Table {0:0.08,2:0.14,3:0.18,4:0.22} spacing 2
//   | header: Text 18b left "SL" | ...
namespace orvella::test {

using namespace orvella::printing;

// Keeps what follows the first dot of the enum's full name; a name without a dot would give an
// empty string.
inline QString alignName(TextAlign align)
{
    return toString(align).section(u'.', 1);
}

// Six significant digits without trailing zeros, so 36.0 reads "36" and 0.08 stays "0.08". From a
// million on the result turns to exponent form, as in "1e+06".
inline QString numberText(double value)
{
    return QString::number(value, 'g', 6);
}

// Declared ahead because describeAll needs it, and describe in turn calls describeAll for rows and
// columns.
inline QString describe(const ThermerWidgetPtr& widget);

// An empty list gives an empty string, so a row without children reads "Row spaceBetween []".
inline QString describeAll(const ThermerWidgetList& widgets)
{
    QStringList parts;
    for (const ThermerWidgetPtr& child : widgets)
        parts.append(describe(child));
    return parts.join(QStringLiteral(" | "));
}

// The first cast that succeeds decides the wording, and each branch returns at once.
inline QString describe(const ThermerWidgetPtr& widget)
{
    const ThermerWidget* w = widget.get();
    if (const auto* t = dynamic_cast<const ThermerText*>(w)) {
        const ThermerTextStyle& style = t->style();
        QString face;
        // Only a font other than the receipt's own is marked, which keeps the usual line short.
        if (style.fontFamily != ReceiptFont::family())
            face = QStringLiteral(" plain");
        // Bold adds "b", medium adds nothing, and other weights show as "w" with their number, so
        // an unexpected weight stands out in a failed comparison.
        const QString weight = style.fontWeight == ReceiptFont::kBold ? QStringLiteral("b")
            : style.fontWeight == ReceiptFont::kMedium                ? QString()
                                                       : QStringLiteral("w%1").arg(style.fontWeight);
        // All five values go in with a single arg call, so a percent sign and digit inside the
        // printed text are not taken for a placeholder.
        return QStringLiteral("Text %1%2%3 %4 \"%5\"")
            .arg(numberText(style.fontSize), weight, face, alignName(t->textAlign()), t->text());
    }
    if (const auto* r = dynamic_cast<const ThermerRow*>(w))
        return QStringLiteral("Row %1 [%2]")
            .arg(toString(r->mainAxisAlignment()).section(u'.', 1), describeAll(r->children()));
    if (const auto* c = dynamic_cast<const ThermerColumn*>(w))
        return QStringLiteral("Column [%1]").arg(describeAll(c->children()));
    if (const auto* a = dynamic_cast<const ThermerAlign*>(w))
        return QStringLiteral("Align %1 (%2)")
            .arg(toString(a->alignment()).section(u'.', 1), describe(a->child()));
    // The flex number is filled in first and the child last, so placeholders in the child's text
    // are left alone.
    if (const auto* e = dynamic_cast<const ThermerExpanded*>(w))
        return QStringLiteral("Expanded %1 (%2)").arg(e->flex()).arg(describe(e->child()));
    if (const auto* b = dynamic_cast<const ThermerSizedBox*>(w))
        return QStringLiteral("Box %1").arg(numberText(b->height()));
    if (dynamic_cast<const ThermerDivider*>(w))
        return QStringLiteral("Divider");
    if (const auto* i = dynamic_cast<const ThermerImage*>(w))
        return QStringLiteral("Image %1x%2").arg(numberText(i->width()), numberText(i->height()));
    // What no cast above matched ends here. A table inside another element is therefore just this
    // word, without its cells.
    return QStringLiteral("Table");
}

// The lines of a list of elements.
inline QStringList outline(const ThermerWidgetList& widgets)
{
    QStringList lines;
    for (const ThermerWidgetPtr& widget : widgets) {
        // Only a column at the top level is spread over lines, its children indented by two
        // spaces. A column deeper down stays on its parent's line through describe.
        if (const auto* column = dynamic_cast<const ThermerColumn*>(widget.get())) {
            lines.append(QStringLiteral("Column"));
            for (const ThermerWidgetPtr& child : column->children())
                lines.append(QStringLiteral("  ") + describe(child));
            continue;
        }
        const auto* table = dynamic_cast<const ThermerTable*>(widget.get());
        if (!table) {
            lines.append(describe(widget));
            continue;
        }
        // Columns without a width of their own are not listed: {0:0.08,2:0.14} says that column 1
        // has none.
        QStringList widths;
        for (auto it = table->columnWidths().cbegin(); it != table->columnWidths().cend(); ++it)
            widths.append(QStringLiteral("%1:%2").arg(it.key()).arg(numberText(it.value())));
        lines.append(QStringLiteral("Table {%1} spacing %2%3")
                         .arg(widths.join(u','), numberText(table->rowSpacing()),
                             table->gridLines() ? QStringLiteral(" grid") : QString()));
        // The header is optional, and a table without one goes straight from the set-up line to
        // its rows.
        if (table->header())
            lines.append(QStringLiteral("| header: ") + describeAll(table->header()->cells));
        for (const ThermerTableRow& row : table->rows())
            lines.append(QStringLiteral("| ") + describeAll(row.cells));
    }
    return lines;
}

inline QStringList outline(const ThermerLayout& layout)
{
    return outline(layout.widgets());
}

// Just the texts of the elements, in reading order.
inline QStringList texts(const ThermerWidgetPtr& widget)
{
    // Dividers, images and boxes match no branch below and add nothing to the list.
    const ThermerWidget* w = widget.get();
    if (const auto* t = dynamic_cast<const ThermerText*>(w))
        return { t->text() };
    QStringList out;
    const auto all = [&out](const ThermerWidgetList& list) {
        for (const ThermerWidgetPtr& child : list)
            out.append(texts(child));
    };
    if (const auto* r = dynamic_cast<const ThermerRow*>(w))
        all(r->children());
    else if (const auto* c = dynamic_cast<const ThermerColumn*>(w))
        all(c->children());
    else if (const auto* a = dynamic_cast<const ThermerAlign*>(w))
        out.append(texts(a->child()));
    else if (const auto* e = dynamic_cast<const ThermerExpanded*>(w))
        out.append(texts(e->child()));
    else if (const auto* table = dynamic_cast<const ThermerTable*>(w)) {
        // Header cells come before the data rows, and unlike describe this also enters tables
        // nested in other elements.
        if (table->header())
            all(table->header()->cells);
        for (const ThermerTableRow& row : table->rows())
            all(row.cells);
    }
    return out;
}

} // namespace orvella::test
