/*
 * Places an optional child within its own box: performLayout measures both and stores the offset
 * that paint adds to the origin, so layout must come before painting.
 */
#include "core/documents/pdf/align.h"

namespace orvella::pdf {

Align::Align(Alignment alignment, WidgetPtr child)
    : m_alignment(alignment)
    , m_child(std::move(child))
{
}

void Align::paint(QPainter& painter, QPointF origin) const
{
    if (m_child)
        m_child->paint(painter, origin + m_offset);
}

double Align::maxIntrinsicWidth(LayoutContext& context)
{
    return m_child ? m_child->maxIntrinsicWidth(context) : 0.0;
}

QSizeF Align::performLayout(LayoutContext& context, const Constraints& c)
{
    const QSizeF child = m_child ? m_child->layout(context, c.loosened()) : QSizeF(0, 0);
    // Each axis is decided separately: with a width bounded at 200 and an unbounded height, the
    // box asks for 200 by the child's height.
    const QSizeF size = c.constrain({ c.boundedWidth() ? c.maxWidth : child.width(),
                                      c.boundedHeight() ? c.maxHeight : child.height() });
    m_offset = m_alignment.offset(size, child);
    return size;
}

} // namespace orvella::pdf
