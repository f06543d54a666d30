#pragma once

#include "printing/logic/engine/paper_size.h"
#include "printing/logic/engine/thermer_painter.h"
#include "printing/logic/engine/thermer_widget.h"

#include <QByteArray>
#include <QImage>

namespace orvella::printing {

// The root of one receipt: its top-level elements, top to bottom, the paper and the text
// direction. It measures the elements, paints them into one white bitmap of the printable
// width at 203 dpi and hands the bitmap (or its PNG bytes) on.
//
//   ThermerLayout layout({ text, table, divider }, PaperSize::mm80(), Qt::LeftToRight);
//   const QImage bitmap = layout.renderImage();           // 559 px wide
//   const QByteArray bytes = escpos::receiptCommands(bitmap);
class ThermerLayout final
{
public:
    static constexpr double kDpi = 203;
    static constexpr double kItemGap = 3;   // between consecutive top-level elements
    static constexpr double kMarginMm = 10; // the paper width less this is printable
    static constexpr double kMaxExtent = 10000;

    ThermerLayout(ThermerWidgetList widgets, PaperSize paperSize,
                  Qt::LayoutDirection textDirection = Qt::LeftToRight);

    const ThermerWidgetList& widgets() const { return m_widgets; }
    PaperSize paperSize() const { return m_paperSize; }
    Qt::LayoutDirection textDirection() const { return m_textDirection; }

    // The printable width in px: (paper width - 10 mm) / 25.4 x 203; 383.62 for 58 mm paper,
    // 559.45 for 80 mm.
    double width() const;

    // Empties the text measurement cache, measures, checks and paints. The bitmap is white,
    // the truncated width by the truncated total height (Format_Grayscale8). Throws ThermerError
    // with one of: "No widgets provided to ThermerLayout", "ThermerText height is 0 for text:
    // \"<text>\"", "Total height is <total>, cannot generate image", "Invalid width: <width>.
    // Must be > 0 and <= 10000", "Invalid height: <total>. Must be > 0 and <= 10000",
    // "Unknown widget type: <class name>".
    QImage renderImage() const;
    // renderImage() encoded as an 8-bit greyscale PNG.
    QByteArray generateImage() const;

    // The top-level elements with their measured heights (as renderImage measures them,
    // without emptying the cache first), and their total with the gaps.
    QList<LayoutItem> layoutItems() const;
    static double totalHeight(const QList<LayoutItem>& items);

private:
    ThermerWidgetList m_widgets;
    PaperSize m_paperSize;
    Qt::LayoutDirection m_textDirection;
};

} // namespace orvella::printing
