#pragma once

#include "core/documents/pdf/widget.h"

namespace orvella::pdf {

// Fits its child into the space it is given without ever cutting it off. The child is laid
// out at the width given (a text wraps there) with no limit on its height; when it comes out
// taller than the space, it is drawn scaled down evenly until it fits. The box takes the size
// the child is drawn at (more only when the constraints ask for more, the child then
// centred in it). As a flexible child of a column it takes what the other children leave.
class ScaleDownBox final : public Widget
{
public:
    explicit ScaleDownBox(WidgetPtr child);

    // After layout: the factor the child is drawn at (1 when it fits).
    double scale() const { return m_scale; }

    void paint(QPainter& painter, QPointF origin) const override;
    double maxIntrinsicWidth(LayoutContext& context) override;

protected:
    QSizeF performLayout(LayoutContext& context, const Constraints& constraints) override;

private:
    WidgetPtr m_child;
    double m_scale = 1;
    QPointF m_offset;
};

} // namespace orvella::pdf
