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
        const double crossMin = stretch ? maxCross : 0;
        return horizontal ? Constraints { mainMin, mainMax, crossMin, maxCross }
                          : Constraints { crossMin, maxCross, mainMin, mainMax };
    };
    auto mainOf = [&](QSizeF s) { return horizontal ? s.width() : s.height(); };
    auto crossOf = [&](QSizeF s) { return horizontal ? s.height() : s.width(); };

    double used = 0;
    int totalFlex = 0;
    double cross = 0;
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
            const double share = maxMain < kInfinity ? free * child->flex() / totalFlex : 0.0;
            const QSizeF s = child->layout(context, childConstraints(child->tightFit() ? share : 0, share));
            used += mainOf(s);
            cross = std::max(cross, crossOf(s));
        }
    }

    const double mainExtent
        = m_mainSize == MainAxisSize::Max && maxMain < kInfinity ? std::max(maxMain, used) : used;
    const double crossExtent = std::clamp(stretch ? maxCross : cross, minCross, std::max(minCross, maxCross));
    const double leftover = std::max(0.0, mainExtent - used);
    const auto count = double(m_children.size());

    double start = 0;
    double between = 0;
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

void Flex::paint(QPainter& painter, QPointF origin) const
{
    for (std::size_t i = 0; i < m_children.size() && i < m_offsets.size(); ++i)
        m_children[i]->paint(painter, origin + m_offsets[i]);
}

} // namespace orvella::pdf
