#pragma once

#include "core/documents/pdf/widget.h"

#include <optional>

namespace orvella::pdf {

// Places a child inside the space it is given (all of it when bounded, else the child's size).
class Align final : public Widget
{
public:
    Align(Alignment alignment, WidgetPtr child);

    static WidgetPtr center(WidgetPtr child) { return std::make_unique<Align>(Alignment::center(), std::move(child)); }

    void paint(QPainter& painter, QPointF origin) const override;
    double maxIntrinsicWidth(LayoutContext& context) override;

protected:
    QSizeF performLayout(LayoutContext& context, const Constraints& constraints) override;

private:
    Alignment m_alignment;
    WidgetPtr m_child;
    QPointF m_offset;
};

} // namespace orvella::pdf
