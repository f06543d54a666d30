#pragma once

#include "core/documents/pdf/widget.h"

namespace orvella::pdf {

enum class MainAxisAlignment { Start, End, Center, SpaceBetween, SpaceAround, SpaceEvenly };
enum class CrossAxisAlignment { Start, End, Center, Stretch };
enum class MainAxisSize { Min, Max };
enum class Axis { Horizontal, Vertical };

// Children side by side along one axis. Children with a flex share divide the space the
// others leave; the rest are sized by their content. Row and Column are its two forms. Over
// pages a column breaks between its children and inside them; a row stays whole.
class Flex : public Widget
{
public:
    Flex(Axis axis, WidgetList children, MainAxisAlignment main = MainAxisAlignment::Start,
         CrossAxisAlignment cross = CrossAxisAlignment::Center, MainAxisSize size = MainAxisSize::Max);

    const WidgetList& flexChildren() const { return m_children; }
    void paint(QPainter& painter, QPointF origin) const override;
    double maxIntrinsicWidth(LayoutContext& context) override;
    std::optional<PageBreak> lastBreak(double start, double limit, BreakAt at) const override;
    double repeatedHeight(double start) const override;
    void paintPart(QPainter& painter, QPointF origin, double start, double end) const override;
    bool flowsAcrossPages() const override;
    double contentHeight() const override;

protected:
    QSizeF performLayout(LayoutContext& context, const Constraints& constraints) override;

private:
    Axis m_axis;
    WidgetList m_children;
    MainAxisAlignment m_main;
    CrossAxisAlignment m_cross;
    MainAxisSize m_mainSize;
    std::vector<QPointF> m_offsets;
};

class Row final : public Flex
{
public:
    explicit Row(WidgetList children, MainAxisAlignment main = MainAxisAlignment::Start,
                 CrossAxisAlignment cross = CrossAxisAlignment::Center, MainAxisSize size = MainAxisSize::Max)
        : Flex(Axis::Horizontal, std::move(children), main, cross, size)
    {
    }
};

class Column final : public Flex
{
public:
    explicit Column(WidgetList children, MainAxisAlignment main = MainAxisAlignment::Start,
                    CrossAxisAlignment cross = CrossAxisAlignment::Center, MainAxisSize size = MainAxisSize::Max)
        : Flex(Axis::Vertical, std::move(children), main, cross, size)
    {
    }
};

} // namespace orvella::pdf
