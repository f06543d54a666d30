/*
 * Declares a widget that keeps its insets free around one child: performLayout() counts them into
 * the size, and childOffset() moves the child past the left and top ones.
 */
#pragma once

#include "core/documents/pdf/child_holder.h"

namespace orvella::pdf {

// Empty space around a child.
class Padding final : public ChildHolder
{
public:
    Padding(EdgeInsets padding, WidgetPtr child);

    double maxIntrinsicWidth(LayoutContext& context) override;

protected:
    QSizeF performLayout(LayoutContext& context, const Constraints& constraints) override;
    QPointF childOffset() const override { return { m_padding.left, m_padding.top }; }

private:
    EdgeInsets m_padding;
};

} // namespace orvella::pdf
