#pragma once

#include "core/documents/pdf/spanning.h"
#include "core/documents/pdf/widget.h"

namespace orvella::pdf {

enum class WrapAlignment { Start, End, Center, SpaceBetween, SpaceAround, SpaceEvenly };
enum class WrapCrossAlignment { Start, End, Center };

// Children left to right, starting a new run when the width is used up; spacing between
// children of a run, runSpacing between runs. A page flow may split it between runs.
class Wrap final : public Widget, public Spanning
{
public:
    explicit Wrap(WidgetList children, double spacing = 0, double runSpacing = 0,
                  WrapAlignment alignment = WrapAlignment::Start,
                  WrapCrossAlignment crossAlignment = WrapCrossAlignment::Start);

    void paint(QPainter& painter, QPointF origin) const override;
    double maxIntrinsicWidth(LayoutContext& context) override;
    Spanning* spanning() override { return this; }

    int pieceCount() const override { return int(m_runs.size()); }
    double pieceHeight(int index) const override { return m_runs[std::size_t(index)].height; }
    double pieceGap() const override { return m_runSpacing; }
    void paintPieces(QPainter& painter, QPointF origin, int first, int last, bool withRepeated) const override;

protected:
    QSizeF performLayout(LayoutContext& context, const Constraints& constraints) override;

private:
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
