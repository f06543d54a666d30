/*
 * Takes the full width when it is bounded and paints a filled rectangle, inset by the two indents,
 * halfway down its band.
 */
#include "core/documents/pdf/divider.h"

#include <algorithm>

namespace orvella::pdf {

// The band is at least as high as the line: height 2 with thickness 5 gives a band of 5.
Divider::Divider(double height, double thickness, QColor color, double indent, double endIndent)
    : m_height(std::max(height, thickness))
    , m_thickness(thickness)
    , m_color(color)
    , m_indent(indent)
    , m_endIndent(endIndent)
{
}

QSizeF Divider::performLayout(LayoutContext&, const Constraints& c)
{
    return c.constrain({ c.boundedWidth() ? c.maxWidth : m_indent + m_endIndent, m_height });
}

void Divider::paint(QPainter& painter, QPointF origin) const
{
    if (m_thickness <= 0)
        return;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    const double y = origin.y() + (size().height() - m_thickness) / 2;
    painter.drawRect(QRectF(origin.x() + m_indent, y, std::max(0.0, size().width() - m_indent - m_endIndent),
                            m_thickness));
    painter.restore();
}

} // namespace orvella::pdf
