#include "core/documents/pdf/sized_box.h"

#include <algorithm>

namespace orvella::pdf {

SizedBox::SizedBox(std::optional<double> width, std::optional<double> height, WidgetPtr child)
    : m_width(width)
    , m_height(height)
    , m_child(std::move(child))
{
}

void SizedBox::paint(QPainter& painter, QPointF origin) const
{
    if (m_child)
        m_child->paint(painter, origin);
}

std::optional<PageBreak> SizedBox::lastBreak(double start, double limit, BreakAt at) const
{
    return m_child && !m_height ? breakInChild(*m_child, {}, start, limit, at) : std::nullopt;
}

double SizedBox::repeatedHeight(double start) const
{
    return m_child && !m_height ? repeatedInChild(*m_child, {}, start) : 0.0;
}

void SizedBox::paintPart(QPainter& painter, QPointF origin, double start, double end) const
{
    if (m_child)
        paintChildPart(*m_child, painter, origin, {}, start, end);
}

double SizedBox::maxIntrinsicWidth(LayoutContext& context)
{
    if (m_width)
        return *m_width;
    return m_child ? m_child->maxIntrinsicWidth(context) : 0.0;
}

QSizeF SizedBox::performLayout(LayoutContext& context, const Constraints& c)
{
    Constraints inner = c;
    if (m_width) {
        const double w = std::clamp(*m_width, c.minWidth, std::max(c.minWidth, c.maxWidth));
        inner.minWidth = inner.maxWidth = w;
    }
    if (m_height) {
        const double h = std::clamp(*m_height, c.minHeight, std::max(c.minHeight, c.maxHeight));
        inner.minHeight = inner.maxHeight = h;
    }
    if (m_child)
        return inner.constrain(m_child->layout(context, inner));
    return inner.constrain({ m_width.value_or(0), m_height.value_or(0) });
}

} // namespace orvella::pdf
