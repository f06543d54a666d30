/*
 * Translates page splitting between a container's coordinates and those of a child placed at an
 * offset: positions going into the child lose the child's top, breaks and content bottoms coming
 * out gain it.
 */
#include "core/documents/pdf/widget.h"

#include <algorithm>

namespace orvella::pdf {

std::optional<PageBreak> breakInChild(
    const Widget& child, QPointF offset, double start, double limit, BreakAt at)
{
    const double top = offset.y();
    if (limit <= top || start >= top + child.size().height())
        return std::nullopt;
    const auto inner = child.lastBreak(std::max(0.0, start - top), limit - top, at);
    if (!inner)
        return std::nullopt;
    return PageBreak { inner->end + top, inner->resume + top };
}

double repeatedInChild(const Widget& child, QPointF offset, double start)
{
    const double top = offset.y();
    return start > top && start < top + child.size().height() ? child.repeatedHeight(start - top) : 0;
}

double contentInChild(const Widget& child, QPointF offset)
{
    const double content = child.contentHeight();
    return content > 0 ? offset.y() + content : 0.0;
}

void paintChildPart(const Widget& child, QPainter& painter, QPointF origin, QPointF offset, double start,
    double end, double shift)
{
    const double top = offset.y();
    const double height = child.size().height();
    const double from = std::max(0.0, start - top);
    const double to = std::min(height, end - top);
    // A child of zero height passes this test and is still painted.
    if (to <= from && height > 0)
        return;
    // A child begun in an earlier part continues at the part's top with no shift. With top 30,
    // height 100 and a part from 50 to 120, it paints its own 20 to 90.
    const QPointF at = origin + QPointF(offset.x(), start > top ? 0.0 : top - start + shift);
    if (from <= 0 && to >= height)
        child.paint(painter, at);
    else
        child.paintPart(painter, at, from, to);
}

} // namespace orvella::pdf
