#pragma once

#include "core/documents/pdf/widget.h"

#include <QString>

#include <optional>
#include <vector>

namespace orvella::pdf {

// A Code 128 barcode (code sets chosen automatically) of width × height points in black.
// With drawText the code is printed centred under the bars, textGap below them, and the bars
// take the rest of the height less the font size; the element is as much taller as the code's
// line is taller than its font size, where the constraints allow. Content Code 128 cannot carry fails the layout with
// DocumentError.
class Barcode final : public Widget
{
public:
    Barcode(QString data, double width = 80, double height = 30, bool drawText = true, TextStyle textStyle = {},
            double textGap = 4);

    // The printed form of the code: characters outside printable ASCII as spaces, trimmed.
    static QString printedText(const QString& data);
    // The modules of the code, dark ones true (quiet zones excluded).
    static std::vector<bool> encode(const QString& data);

    // Bars for a printer's dots: every module a whole number of dots of pointsPerDot points
    // (at least two where the space allows, about the given width otherwise), the bars starting
    // on the page's dot grid, so that a page rendered at one pixel a dot prints every module
    // alike. The bars may then be wider or narrower than the given width; a code that does not
    // fit the space at one dot a module fails the layout with DocumentError.
    void setDotGrid(double pointsPerDot) { m_dot = pointsPerDot; }
    // Dots per module on the grid (after layout; 0 without a grid).
    int moduleDots() const { return m_moduleDots; }

    void paint(QPainter& painter, QPointF origin) const override;
    double maxIntrinsicWidth(LayoutContext&) override { return m_width; }

protected:
    QSizeF performLayout(LayoutContext& context, const Constraints& constraints) override;

private:
    QString m_data;
    double m_width;
    double m_height;
    bool m_drawText;
    TextStyle m_textStyle;
    double m_textGap;
    std::vector<bool> m_modules;
    WidgetPtr m_text;
    double m_barHeight = 0;
    std::optional<double> m_dot;
    int m_moduleDots = 0;
    double m_barsWidth = 0;
};

} // namespace orvella::pdf
