#include "core/documents/pdf/flexible.h"

namespace orvella::pdf {

Flexible::Flexible(WidgetPtr child, int flex, bool tight)
    : m_child(std::move(child))
    , m_flex(flex)
    , m_tight(tight)
{
}

void Flexible::paint(QPainter& painter, QPointF origin) const
{
    if (m_child)
        m_child->paint(painter, origin);
}

std::optional<PageBreak> Flexible::lastBreak(double start, double limit, BreakAt at) const
{
    return m_child ? breakInChild(*m_child, {}, start, limit, at) : std::nullopt;
}

double Flexible::repeatedHeight(double start) const
{
    return m_child ? repeatedInChild(*m_child, {}, start) : 0.0;
}

void Flexible::paintPart(QPainter& painter, QPointF origin, double start, double end) const
{
    if (m_child)
        paintChildPart(*m_child, painter, origin, {}, start, end);
}

double Flexible::maxIntrinsicWidth(LayoutContext& context)
{
    return m_child ? m_child->maxIntrinsicWidth(context) : 0.0;
}

QSizeF Flexible::performLayout(LayoutContext& context, const Constraints& constraints)
{
    if (!m_child)
        return constraints.constrain({ 0, 0 });
    return constraints.constrain(m_child->layout(context, constraints));
}

} // namespace orvella::pdf
