#pragma once

#include "core/documents/pdf/widget.h"

namespace orvella::pdf {

// A container of at most one child, drawn at childOffset() inside it, that passes painting,
// splitting over pages and its content's bottom through to that child. Without a child it
// draws nothing and does not split.
class ChildHolder : public Widget
{
public:
    void paint(QPainter& painter, QPointF origin) const override;
    double maxIntrinsicWidth(LayoutContext& context) override;
    std::optional<PageBreak> lastBreak(double start, double limit, BreakAt at) const override;
    double repeatedHeight(double start) const override;
    void paintPart(QPainter& painter, QPointF origin, double start, double end) const override;
    bool flowsAcrossPages() const override { return m_child && m_child->flowsAcrossPages(); }
    double contentHeight() const override { return m_child ? contentInChild(*m_child, childOffset()) : 0.0; }

protected:
    explicit ChildHolder(WidgetPtr child)
        : m_child(std::move(child))
    {
    }

    // Where the child's top left stands inside the container.
    virtual QPointF childOffset() const { return {}; }

    WidgetPtr m_child;
};

} // namespace orvella::pdf
