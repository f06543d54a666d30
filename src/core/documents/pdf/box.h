#pragma once

#include "core/documents/pdf/widget.h"

#include <QColor>

#include <optional>

namespace orvella::pdf {

enum class BoxShape { Rectangle, Ellipse };

// The decorated box: optional fixed size, margin outside, padding inside, a fill, border
// sides (each side its own colour and width), a corner radius and the alignment of its child.
// An ellipse fills and outlines the oval inscribed in the box.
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
    BoxShape shape = BoxShape::Rectangle;
};

class Box final : public Widget
{
public:
    Box(BoxStyle style, WidgetPtr child = nullptr);

    const BoxStyle& style() const { return m_style; }
    void paint(QPainter& painter, QPointF origin) const override;
    double maxIntrinsicWidth(LayoutContext& context) override;
    // A box that sizes itself by its child passes splitting on; over pages its fill and border
    // are cut where the box breaks (no edge drawn there).
    std::optional<PageBreak> lastBreak(double start, double limit, BreakAt at) const override;
    double repeatedHeight(double start) const override;
    void paintPart(QPainter& painter, QPointF origin, double start, double end) const override;
    bool flowsAcrossPages() const override { return splits() && m_child->flowsAcrossPages(); }
    // A box that draws a fill or a border is content all the way down; otherwise its child is.
    double contentHeight() const override;

protected:
    QSizeF performLayout(LayoutContext& context, const Constraints& constraints) override;

private:
    bool splits() const { return m_child && !m_style.height && !m_style.alignment && m_style.shape == BoxShape::Rectangle; }
    void paintFill(QPainter& painter, const QRectF& rect) const;
    void paintOutline(QPainter& painter, const QRectF& rect) const;

    BoxStyle m_style;
    WidgetPtr m_child;
    QPointF m_childOffset;
};

// Paints a border around rect: a rounded outline when the sides are alike and radius > 0,
// otherwise each visible side as a line inside the rectangle.
void paintBorder(QPainter& painter, const QRectF& rect, const Border& border, double radius = 0);
// Paints one side of a border from one point to the other (a square-capped line of its colour
// and width); nothing for a side that does not show.
void paintBorderSide(QPainter& painter, const BorderSide& side, QPointF from, QPointF to);

} // namespace orvella::pdf
