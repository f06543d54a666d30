/*
 * Lays out and paints a box that puts margin, padding, a fill and a border around an optional
 * child, whole or cut into parts over several pages. Layout must run first: it stores the child's
 * offset from the outer corner of the margin, and painting, content height and page breaks read
 * that offset along with the laid-out size. Questions about breaks and repeated height go to the
 * child, as the box adds no break places of its own.
 */
#include "core/documents/pdf/box.h"

#include <QPainterPath>

#include <algorithm>

namespace orvella::pdf {

Box::Box(BoxStyle style, WidgetPtr child)
    : m_style(std::move(style))
    , m_child(std::move(child))
{
}

double Box::maxIntrinsicWidth(LayoutContext& context)
{
    // A set width includes the padding but not the margin: width 100 with margins of 10 left and
    // right gives 120, whatever the child needs.
    if (m_style.width)
        return *m_style.width + m_style.margin.horizontal();
    return m_style.margin.horizontal() + m_style.padding.horizontal()
        + (m_child ? m_child->maxIntrinsicWidth(context) : 0.0);
}

QSizeF Box::performLayout(LayoutContext& context, const Constraints& c)
{
    Constraints outer = c.deflate(m_style.margin);
    if (m_style.width) {
        // The space given wins over the set width: 200 in a space of at most 150 becomes 150. The
        // inner std::max keeps the upper bound from falling below the lower one, which std::clamp
        // requires.
        const double w = std::clamp(*m_style.width, outer.minWidth, std::max(outer.minWidth, outer.maxWidth));
        outer.minWidth = outer.maxWidth = w;
    }
    if (m_style.height) {
        const double h = std::clamp(*m_style.height, outer.minHeight, std::max(outer.minHeight, outer.maxHeight));
        outer.minHeight = outer.maxHeight = h;
    }
    const Constraints inner = outer.deflate(m_style.padding);
    QSizeF childSize(0, 0);
    QSizeF boxSize;
    // An aligned box fills the bounded space and lets the child be smaller; in an unbounded
    // direction it shrinks to child plus padding. With 200 available, padding 10 a side and a
    // child 50 wide, the content is 180 wide and the alignment shares out the remaining 130.
    if (m_style.alignment) {
        if (m_child)
            childSize = m_child->layout(context, inner.loosened());
        const double w = outer.boundedWidth() ? outer.maxWidth : childSize.width() + m_style.padding.horizontal();
        const double h = outer.boundedHeight() ? outer.maxHeight : childSize.height() + m_style.padding.vertical();
        boxSize = outer.constrain({ w, h });
        const QSizeF content(boxSize.width() - m_style.padding.horizontal(),
                             boxSize.height() - m_style.padding.vertical());
        m_childOffset = QPointF(m_style.padding.left, m_style.padding.top) + m_style.alignment->offset(content, childSize);
    } else {
        // Without an alignment the child gets the box's minimum too, so a set width of 100 with
        // padding 10 a side makes the child 80 wide.
        if (m_child)
            childSize = m_child->layout(context, inner);
        boxSize = outer.constrain({ childSize.width() + m_style.padding.horizontal(),
                                    childSize.height() + m_style.padding.vertical() });
        m_childOffset = QPointF(m_style.padding.left, m_style.padding.top);
    }
    m_childOffset += QPointF(m_style.margin.left, m_style.margin.top);
    return c.constrain({ boxSize.width() + m_style.margin.horizontal(), boxSize.height() + m_style.margin.vertical() });
}

void Box::paintFill(QPainter& painter, const QRectF& rect) const
{
    if (!m_style.fill)
        return;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(*m_style.fill);
    if (m_style.shape == BoxShape::Ellipse)
        painter.drawEllipse(rect);
    else if (m_style.radius > 0)
        painter.drawRoundedRect(rect, m_style.radius, m_style.radius);
    else
        painter.drawRect(rect);
    painter.restore();
}

void Box::paintOutline(QPainter& painter, const QRectF& rect) const
{
    // An ellipse has no separate sides, so the left side's colour and width stand for the whole
    // outline.
    if (m_style.shape != BoxShape::Ellipse) {
        paintBorder(painter, rect, m_style.border, m_style.radius);
        return;
    }
    if (!m_style.border.left.visible())
        return;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    const double w = m_style.border.left.width;
    painter.setPen(QPen(m_style.border.left.color, w));
    painter.drawEllipse(rect.adjusted(w / 2, w / 2, -w / 2, -w / 2));
    painter.restore();
}

void Box::paint(QPainter& painter, QPointF origin) const
{
    const QRectF rect(origin + QPointF(m_style.margin.left, m_style.margin.top),
                      QSizeF(size().width() - m_style.margin.horizontal(), size().height() - m_style.margin.vertical()));
    paintFill(painter, rect);
    if (m_child)
        m_child->paint(painter, origin + m_childOffset);
    paintOutline(painter, rect);
}

double Box::contentHeight() const
{
    // A fill or border is visible down to the box's bottom edge, so that edge counts even below a
    // short child; a bare box ends where its child's content ends.
    if (m_style.fill || m_style.border.any())
        return size().height() - m_style.margin.bottom;
    return m_child ? contentInChild(*m_child, m_childOffset) : 0.0;
}

std::optional<PageBreak> Box::lastBreak(double start, double limit, BreakAt at) const
{
    // Relies on splits() being true only with a child, since m_child is dereferenced untested.
    return splits() ? breakInChild(*m_child, m_childOffset, start, limit, at) : std::nullopt;
}

double Box::repeatedHeight(double start) const
{
    return splits() ? repeatedInChild(*m_child, m_childOffset, start) : 0.0;
}

void Box::paintPart(QPainter& painter, QPointF origin, double start, double end) const
{
    if (!splits()) {
        paint(painter, origin);
        return;
    }
    // The whole box as if unbroken, moved up by start and cut to this part.
    const double extra = repeatedHeight(start);
    // What the child repeats on this part lengthens both the part and the box: from 300 to 500
    // with 20 repeated, the part is 220 high. The clip hides borders lying beyond the cut, so a
    // middle part shows no top or bottom edge.
    const QRectF part(origin, QSizeF(size().width(), end - start + extra));
    const QRectF rect(origin + QPointF(m_style.margin.left, m_style.margin.top - start),
                      QSizeF(size().width() - m_style.margin.horizontal(),
                             size().height() - m_style.margin.vertical() + extra));
    painter.save();
    painter.setClipRect(part, Qt::IntersectClip);
    paintFill(painter, rect);
    painter.restore();
    // Painted between the two clipped steps, so the child is not cut by the box's clip and still
    // lies under the outline.
    paintChildPart(*m_child, painter, origin, m_childOffset, start, end);
    painter.save();
    painter.setClipRect(part, Qt::IntersectClip);
    paintOutline(painter, rect);
    painter.restore();
}

void paintBorderSide(QPainter& painter, const BorderSide& side, QPointF from, QPointF to)
{
    if (!side.visible())
        return;
    QPen pen(side.color, side.width);
    // Square caps lengthen the line by half its width at both ends, closing corners where the
    // inset lines meet. The pen stays changed afterwards; the caller saves and restores the
    // painter.
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    painter.drawLine(from, to);
}

void paintBorder(QPainter& painter, const QRectF& rect, const Border& border, double radius)
{
    if (!border.any())
        return;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // Equal sides are drawn as one shape, which can follow the radius; differing sides are
    // separate straight lines and ignore it.
    if (border.uniform()) {
        const double w = border.left.width;
        QPen pen(border.left.color, w);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        // A pen is centred on its path, so a border 2 wide moves in by 1 to stay inside the
        // rectangle.
        const QRectF inset = rect.adjusted(w / 2, w / 2, -w / 2, -w / 2);
        if (radius > 0)
            painter.drawRoundedRect(inset, radius, radius);
        else
            painter.drawRect(inset);
        painter.restore();
        return;
    }
    const auto line = [&](const BorderSide& side, QPointF from, QPointF to) {
        paintBorderSide(painter, side, from, to);
    };
    const double l = border.left.width / 2, t = border.top.width / 2;
    const double r = border.right.width / 2, b = border.bottom.width / 2;
    line(border.top, { rect.left() + l, rect.top() + t }, { rect.right() - r, rect.top() + t });
    line(border.bottom, { rect.left() + l, rect.bottom() - b }, { rect.right() - r, rect.bottom() - b });
    line(border.left, { rect.left() + l, rect.top() + t }, { rect.left() + l, rect.bottom() - b });
    line(border.right, { rect.right() - r, rect.top() + t }, { rect.right() - r, rect.bottom() - b });
    painter.restore();
}

} // namespace orvella::pdf
