/*
 * Lays the child out with unbounded height, then shrinks it evenly to fit the allowed height and
 * width; paint relies on the scale and offset stored by the last layout.
 */
#include "core/documents/pdf/scale_down_box.h"

#include <algorithm>

namespace orvella::pdf {

ScaleDownBox::ScaleDownBox(WidgetPtr child)
    : m_child(std::move(child))
{
}

double ScaleDownBox::maxIntrinsicWidth(LayoutContext& context)
{
    return m_child ? m_child->maxIntrinsicWidth(context) : 0.0;
}

QSizeF ScaleDownBox::performLayout(LayoutContext& context, const Constraints& c)
{
    m_scale = 1;
    const QSizeF child = m_child ? m_child->layout(context, Constraints { 0, c.maxWidth, 0, kInfinity }) : QSizeF(0, 0);
    if (child.height() > c.maxHeight && child.height() > 0)
        m_scale = c.maxHeight / child.height();
    // Tested with the height's scale applied, so it can only shrink further: 200 x 400 in 80 x 200
    // gets 0.5, then 0.4, drawn 80 x 160.
    if (child.width() * m_scale > c.maxWidth && child.width() > 0)
        m_scale = c.maxWidth / child.width();
    const QSizeF drawn = child * m_scale;
    const QSizeF size = c.constrain(drawn);
    m_offset = { (size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2 };
    return size;
}

void ScaleDownBox::paint(QPainter& painter, QPointF origin) const
{
    if (!m_child)
        return;
    if (m_scale >= 1) {
        m_child->paint(painter, origin + m_offset);
        return;
    }
    painter.save();
    // Translating before scaling keeps the offset, measured in the parent's units, from being
    // shrunk too.
    painter.translate(origin + m_offset);
    painter.scale(m_scale, m_scale);
    m_child->paint(painter, QPointF(0, 0));
    painter.restore();
}

} // namespace orvella::pdf
