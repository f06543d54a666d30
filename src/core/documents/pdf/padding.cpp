#include "core/documents/pdf/padding.h"

namespace orvella::pdf {

Padding::Padding(EdgeInsets padding, WidgetPtr child)
    : m_padding(padding)
    , m_child(std::move(child))
{
}

void Padding::paint(QPainter& painter, QPointF origin) const
{
    if (m_child)
        m_child->paint(painter, origin + QPointF(m_padding.left, m_padding.top));
}

std::optional<PageBreak> Padding::lastBreak(double start, double limit, BreakAt at) const
{
    return m_child ? breakInChild(*m_child, QPointF(m_padding.left, m_padding.top), start, limit, at)
                   : std::nullopt;
}

double Padding::repeatedHeight(double start) const
{
    return m_child ? repeatedInChild(*m_child, QPointF(m_padding.left, m_padding.top), start) : 0.0;
}

void Padding::paintPart(QPainter& painter, QPointF origin, double start, double end) const
{
    if (m_child)
        paintChildPart(*m_child, painter, origin, QPointF(m_padding.left, m_padding.top), start, end);
}

double Padding::maxIntrinsicWidth(LayoutContext& context)
{
    return m_padding.horizontal() + (m_child ? m_child->maxIntrinsicWidth(context) : 0.0);
}

QSizeF Padding::performLayout(LayoutContext& context, const Constraints& c)
{
    QSizeF inner(0, 0);
    if (m_child)
        inner = m_child->layout(context, c.deflate(m_padding));
    return c.constrain({ inner.width() + m_padding.horizontal(), inner.height() + m_padding.vertical() });
}

} // namespace orvella::pdf
