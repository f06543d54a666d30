/*
 * Painting and page splitting go to the one child shifted by childOffset(), so a subclass supplies
 * its layout and that offset and inherits the rest.
 */
#include "core/documents/pdf/child_holder.h"

namespace orvella::pdf {

void ChildHolder::paint(QPainter& painter, QPointF origin) const
{
    if (m_child)
        m_child->paint(painter, origin + childOffset());
}

double ChildHolder::maxIntrinsicWidth(LayoutContext& context)
{
    // The child's width is passed up unchanged; a subclass that adds space beside the child has to
    // count it itself.
    return m_child ? m_child->maxIntrinsicWidth(context) : 0.0;
}

std::optional<PageBreak> ChildHolder::lastBreak(double start, double limit, BreakAt at) const
{
    return m_child ? breakInChild(*m_child, childOffset(), start, limit, at) : std::nullopt;
}

double ChildHolder::repeatedHeight(double start) const
{
    return m_child ? repeatedInChild(*m_child, childOffset(), start) : 0.0;
}

void ChildHolder::paintPart(QPainter& painter, QPointF origin, double start, double end) const
{
    if (m_child)
        paintChildPart(*m_child, painter, origin, childOffset(), start, end);
}

} // namespace orvella::pdf
