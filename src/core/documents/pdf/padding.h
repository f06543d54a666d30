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
    std::optional<PageBreak> lastBreak(double start, double limit, BreakAt at) const override;
    double repeatedHeight(double start) const override;
    void paintPart(QPainter& painter, QPointF origin, double start, double end) const override;
    bool flowsAcrossPages() const override { return m_child && m_child->flowsAcrossPages(); }
    double contentHeight() const override
    {
        return m_child ? contentInChild(*m_child, QPointF(m_padding.left, m_padding.top)) : 0.0;
    }

protected:
    QSizeF performLayout(LayoutContext& context, const Constraints& constraints) override;

private:
    EdgeInsets m_padding;
    WidgetPtr m_child;
};

} // namespace orvella::pdf
