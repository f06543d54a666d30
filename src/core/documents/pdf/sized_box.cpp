/*
 * Gives a child, or an empty space, a fixed width, height or both by narrowing the constraints on
 * the set axes before layout.
 */
#include "core/documents/pdf/sized_box.h"

#include <algorithm>

namespace orvella::pdf {

SizedBox::SizedBox(std::optional<double> width, std::optional<double> height, WidgetPtr child)
    : ChildHolder(std::move(child))
    , m_width(width)
    , m_height(height)
{
}

std::optional<PageBreak> SizedBox::lastBreak(double start, double limit, BreakAt at) const
{
    return m_height ? std::nullopt : ChildHolder::lastBreak(start, limit, at);
}

double SizedBox::repeatedHeight(double start) const
{
    return m_height ? 0.0 : ChildHolder::repeatedHeight(start);
}

double SizedBox::maxIntrinsicWidth(LayoutContext& context)
{
    return m_width ? *m_width : ChildHolder::maxIntrinsicWidth(context);
}

QSizeF SizedBox::performLayout(LayoutContext& context, const Constraints& c)
{
    Constraints inner = c;
    if (m_width) {
        // The upper bound is raised to at least minWidth because std::clamp needs its bounds in
        // order. A width of 80 under limits 0 to 50 becomes 50.
        const double w = std::clamp(*m_width, c.minWidth, std::max(c.minWidth, c.maxWidth));
        inner.minWidth = inner.maxWidth = w;
    }
    if (m_height) {
        const double h = std::clamp(*m_height, c.minHeight, std::max(c.minHeight, c.maxHeight));
        inner.minHeight = inner.maxHeight = h;
    }
    if (m_child)
        return inner.constrain(m_child->layout(context, inner));
    // Without a child an unset axis asks for 0 and so ends at the smallest size allowed.
    return inner.constrain({ m_width.value_or(0), m_height.value_or(0) });
}

} // namespace orvella::pdf
