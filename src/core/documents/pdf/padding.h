#pragma once

#include "core/documents/pdf/widget.h"

namespace orvella::pdf {

// Empty space around a child.
class Padding final : public Widget
{
public:
    Padding(EdgeInsets padding, WidgetPtr child);

    void paint(QPainter& painter, QPointF origin) const override;
    double maxIntrinsicWidth(LayoutContext& context) override;

protected:
    QSizeF performLayout(LayoutContext& context, const Constraints& constraints) override;

private:
    EdgeInsets m_padding;
    WidgetPtr m_child;
};

} // namespace orvella::pdf
