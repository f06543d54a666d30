#pragma once

#include "core/documents/pdf/widget.h"

namespace orvella::pdf {

enum class WrapAlignment { Start, End, Center, SpaceBetween, SpaceAround, SpaceEvenly };
enum class WrapCrossAlignment { Start, End, Center };

// Children left to right, starting a new run when the width is used up; spacing between
// children of a run, runSpacing between runs. A page flow may split it between runs.
class Wrap final : public Widget
{
public:
    explicit Wrap(WidgetList children, double spacing = 0, double runSpacing = 0,
                  WrapAlignment alignment = WrapAlignment::Start,
                  WrapCrossAlignment crossAlignment = WrapCrossAlignment::Start);

    void paint(QPainter& painter, QPointF origin) const override;
    double maxIntrinsicWidth(LayoutContext& context) override;
    std::optional<PageBreak> lastBreak(double start, double limit, BreakAt at) const override;
    void paintPart(QPainter& painter, QPointF origin, double start, double end) const override;
    bool flowsAcrossPages() const override { return true; }

protected:
    QSizeF performLayout(LayoutContext& context, const Constraints& constraints) override;

private:
    void paintRuns(QPainter& painter, QPointF origin, std::size_t first, std::size_t last) const;

    struct Run
    {
        std::size_t first = 0;
        std::size_t last = 0;
        double height = 0;
        double top = 0;
    };
    WidgetList m_children;
    double m_spacing;
    double m_runSpacing;
    WrapAlignment m_alignment;
    WrapCrossAlignment m_crossAlignment;
    std::vector<Run> m_runs;
    std::vector<QPointF> m_offsets; // within the child's run
};

} // namespace orvella::pdf
