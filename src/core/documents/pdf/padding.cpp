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
