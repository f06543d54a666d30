#pragma once

#include "core/documents/pdf/widget.h"

#include <QColor>

#include <optional>

namespace orvella::pdf {

// The decorated box: optional fixed size, margin outside, padding inside, a fill, border
// sides (each side its own colour and width), a corner radius and the alignment of its child.
struct BoxStyle
{
    std::optional<double> width;
    std::optional<double> height;
    EdgeInsets margin;
    EdgeInsets padding;
    std::optional<QColor> fill;
    Border border;
    double radius = 0;
    std::optional<Alignment> alignment; // set: the box fills the space it is given
};

class Box final : public Widget
{
public:
    Box(BoxStyle style, WidgetPtr child = nullptr);

    const BoxStyle& style() const { return m_style; }
    void paint(QPainter& painter, QPointF origin) const override;
    double maxIntrinsicWidth(LayoutContext& context) override;

protected:
    QSizeF performLayout(LayoutContext& context, const Constraints& constraints) override;

private:
    BoxStyle m_style;
    WidgetPtr m_child;
    QPointF m_childOffset;
};

// Paints a border around rect: a rounded outline when the sides are alike and radius > 0,
// otherwise each visible side as a line inside the rectangle.
void paintBorder(QPainter& painter, const QRectF& rect, const Border& border, double radius = 0);

} // namespace orvella::pdf
