/*
 * Lays the child out in the constraints less the padding, then adds the padding to the child's
 * size.
 */
#include "core/documents/pdf/padding.h"

namespace orvella::pdf {

Padding::Padding(EdgeInsets padding, WidgetPtr child)
    : ChildHolder(std::move(child))
    , m_padding(padding)
{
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
    // Without a child the padding alone is the size, still held within the constraints.
    return c.constrain({ inner.width() + m_padding.horizontal(), inner.height() + m_padding.vertical() });
}

} // namespace orvella::pdf
