/*
 * Lays children out in a row or a column and, for a column, splits them over pages. Layout
 * measures the fixed children first, shares what is left among the flexible ones, then stores one
 * offset per child in m_offsets. Painting, breaking and content height all read those offsets and
 * the children's sizes, so they depend on a layout having run. A row is never split: it offers no
 * break and is painted whole.
 */
#include "core/documents/pdf/flex.h"

#include <algorithm>

namespace orvella::pdf {

Flex::Flex(Axis axis, WidgetList children, MainAxisAlignment main, CrossAxisAlignment cross, MainAxisSize size)
    : m_axis(axis)
    , m_children(std::move(children))
    , m_main(main)
    , m_cross(cross)
    , m_mainSize(size)
{
}

double Flex::maxIntrinsicWidth(LayoutContext& context)
{
    double width = 0;
    for (const WidgetPtr& child : m_children) {
        const double w = child->maxIntrinsicWidth(context);
        width = m_axis == Axis::Horizontal ? width + w : std::max(width, w);
    }
    return width;
}

QSizeF Flex::performLayout(LayoutContext& context, const Constraints& c)
{
    const bool horizontal = m_axis == Axis::Horizontal;
    const double maxMain = horizontal ? c.maxWidth : c.maxHeight;
    const double maxCross = horizontal ? c.maxHeight : c.maxWidth;
    const double minCross = horizontal ? c.minHeight : c.minWidth;
    const bool stretch = m_cross == CrossAxisAlignment::Stretch && maxCross < kInfinity;

    auto childConstraints = [&](double mainMin, double mainMax) {
        // Stretching makes the cross range tight, so each child gets exactly maxCross; with an
        // unbounded cross axis there is nothing to stretch to and children keep their own size.
        const double crossMin = stretch ? maxCross : 0;
        return horizontal ? Constraints { mainMin, mainMax, crossMin, maxCross }
                          : Constraints { crossMin, maxCross, mainMin, mainMax };
    };
    auto mainOf = [&](QSizeF s) { return horizontal ? s.width() : s.height(); };
    auto crossOf = [&](QSizeF s) { return horizontal ? s.height() : s.width(); };

    double used = 0;
    int totalFlex = 0;
    double cross = 0;
    // Fixed children are measured without a limit along the main axis; flexible ones wait, as
    // their share depends on the total used here.
    for (const WidgetPtr& child : m_children) {
        if (child->flex() > 0) {
            totalFlex += child->flex();
            continue;
        }
        const QSizeF s = child->layout(context, childConstraints(0, kInfinity));
        used += mainOf(s);
        cross = std::max(cross, crossOf(s));
    }
    const double free = maxMain < kInfinity ? std::max(0.0, maxMain - used) : 0.0;
    if (totalFlex > 0) {
        for (const WidgetPtr& child : m_children) {
            if (child->flex() <= 0)
                continue;
            // With 90 free and flex factors 1 and 2 the shares are 30 and 60. On an unbounded axis
            // there is no space to divide, so the share is 0.
            const double share = maxMain < kInfinity ? free * child->flex() / totalFlex : 0.0;
            const QSizeF s = child->layout(context, childConstraints(child->tightFit() ? share : 0, share));
            used += mainOf(s);
            cross = std::max(cross, crossOf(s));
        }
    }

    const double mainExtent
        = m_mainSize == MainAxisSize::Max && maxMain < kInfinity ? std::max(maxMain, used) : used;
    // The upper bound is raised to at least minCross because std::clamp requires its low bound not
    // to exceed its high one.
    const double crossExtent = std::clamp(stretch ? maxCross : cross, minCross, std::max(minCross, maxCross));
    const double leftover = std::max(0.0, mainExtent - used);
    const auto count = double(m_children.size());

    double start = 0;
    double between = 0;
    // With 30 left over and three children: SpaceBetween puts 15 between them, SpaceAround 10
    // between and 5 at each end, SpaceEvenly 7.5 in all four gaps.
    switch (m_main) {
    case MainAxisAlignment::Start: break;
    case MainAxisAlignment::End: start = leftover; break;
    case MainAxisAlignment::Center: start = leftover / 2; break;
    case MainAxisAlignment::SpaceBetween: between = count > 1 ? leftover / (count - 1) : 0; break;
    case MainAxisAlignment::SpaceAround:
        between = count > 0 ? leftover / count : 0;
        start = between / 2;
        break;
    case MainAxisAlignment::SpaceEvenly:
        between = leftover / (count + 1);
        start = between;
        break;
    }

    // A widget can be laid out more than once, so old offsets are dropped to keep entry i matched
    // to child i.
    m_offsets.clear();
    double pos = start;
    for (const WidgetPtr& child : m_children) {
        const QSizeF s = child->size();
        double crossPos = 0;
        switch (m_cross) {
        case CrossAxisAlignment::Start:
        case CrossAxisAlignment::Stretch: break;
        case CrossAxisAlignment::End: crossPos = crossExtent - crossOf(s); break;
        case CrossAxisAlignment::Center: crossPos = (crossExtent - crossOf(s)) / 2; break;
        }
        m_offsets.push_back(horizontal ? QPointF(pos, crossPos) : QPointF(crossPos, pos));
        pos += mainOf(s) + between;
    }
    const QSizeF size = horizontal ? QSizeF(mainExtent, crossExtent) : QSizeF(crossExtent, mainExtent);
    return c.constrain(size);
}

std::optional<PageBreak> Flex::lastBreak(double start, double limit, BreakAt at) const
{
    if (m_axis != Axis::Vertical)
        return std::nullopt;
    std::optional<PageBreak> best;
    const std::size_t count = std::min(m_children.size(), m_offsets.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Widget& child = *m_children[i];
        const double top = m_offsets[i].y();
        const double bottom = top + child.size().height();
        // This child was finished in an earlier part.
        if (bottom <= start)
            continue;
        if (top >= limit)
            break;
        // A child fits when what it draws does; the space below its content may run past limit.
        const double content = child.contentHeight();
        if (top + content <= limit) {
            // Between this child and the next one: this part ends where the content above ends.
            if (i + 1 < count && bottom > start) {
                // A child at 100 with 20 of content, 30 high, ends the part at 120 and the next
                // one resumes at 130. A child of space alone keeps the end found before it, so the
                // part stops at the last content.
                const double end = content > 0 ? top + content : best ? best->end : start;
                best = PageBreak { end, std::max(bottom, m_offsets[i + 1].y()) };
            }
            continue;
        }
        // The child that reaches below the limit: a break inside it is lower than any above.
        if (const auto inside = breakInChild(child, m_offsets[i], start, limit, at))
            best = inside;
        // Later children stand lower still, so the search ends; with no break inside this child,
        // the last gap found above it is used.
        break;
    }
    return best;
}

double Flex::repeatedHeight(double start) const
{
    if (m_axis != Axis::Vertical)
        return 0;
    // The first child that reports a repeated height decides it for the whole column.
    for (std::size_t i = 0; i < m_children.size() && i < m_offsets.size(); ++i)
        if (const double repeated = repeatedInChild(*m_children[i], m_offsets[i], start); repeated > 0)
            return repeated;
    return 0;
}

void Flex::paintPart(QPainter& painter, QPointF origin, double start, double end) const
{
    if (m_axis != Axis::Vertical) {
        paint(painter, origin);
        return;
    }
    const double shift = repeatedHeight(start);
    for (std::size_t i = 0; i < m_children.size() && i < m_offsets.size(); ++i) {
        const Widget& child = *m_children[i];
        const double top = m_offsets[i].y();
        const double bottom = top + child.size().height();
        // A child of no height standing exactly at start would fail bottom > start, so it is
        // judged by its top alone.
        const bool inside = child.size().height() > 0 ? bottom > start && top < end : top >= start && top < end;
        if (inside)
            paintChildPart(child, painter, origin, m_offsets[i], start, end, shift);
    }
}

double Flex::contentHeight() const
{
    double content = 0;
    // The lowest content counts, not the last child's bottom, so spacers at the end add nothing.
    for (std::size_t i = 0; i < m_children.size() && i < m_offsets.size(); ++i)
        content = std::max(content, contentInChild(*m_children[i], m_offsets[i]));
    return content;
}

bool Flex::flowsAcrossPages() const
{
    // One flowing child makes the whole column flow: Document then splits it where it stands
    // instead of moving it whole to a new page.
    return m_axis == Axis::Vertical
        && std::any_of(m_children.begin(), m_children.end(), [](const WidgetPtr& c) { return c->flowsAcrossPages(); });
}

void Flex::paint(QPainter& painter, QPointF origin) const
{
    for (std::size_t i = 0; i < m_children.size() && i < m_offsets.size(); ++i)
        m_children[i]->paint(painter, origin + m_offsets[i]);
}

} // namespace orvella::pdf
