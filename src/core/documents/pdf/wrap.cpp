/*
 * Breaks a list of child widgets into runs, as text breaks into lines, and paints all of them or
 * only those that fall on one page. performLayout does the measuring: it fills m_runs with index
 * ranges and vertical positions, and m_offsets with each child's place inside its run. Painting
 * and page breaking only read these two, so a layout must come first. For a page flow, lastBreak
 * picks a gap between runs and paintPart draws the runs between two such positions.
 */
#include "core/documents/pdf/wrap.h"

#include <algorithm>

namespace orvella::pdf {

Wrap::Wrap(WidgetList children, double spacing, double runSpacing, WrapAlignment alignment,
           WrapCrossAlignment crossAlignment)
    : m_children(std::move(children))
    , m_spacing(spacing)
    , m_runSpacing(runSpacing)
    , m_alignment(alignment)
    , m_crossAlignment(crossAlignment)
{
}

double Wrap::maxIntrinsicWidth(LayoutContext& context)
{
    double width = 0;
    for (std::size_t i = 0; i < m_children.size(); ++i)
        width += m_children[i]->maxIntrinsicWidth(context) + (i > 0 ? m_spacing : 0);
    return width;
}

QSizeF Wrap::performLayout(LayoutContext& context, const Constraints& c)
{
    // The results of an earlier layout are dropped, so a repeated layout does not add to old runs.
    m_runs.clear();
    m_offsets.assign(m_children.size(), QPointF());
    const double limit = c.maxWidth;
    std::vector<double> runWidths;
    double lineWidth = 0;
    Run run;
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        const QSizeF s = m_children[i]->layout(context, Constraints { 0, limit, 0, kInfinity });
        // The test on run.first lets a child wider than the limit stand alone instead of leaving
        // an empty run before it; 1e-6 absorbs rounding. With limit 100, spacing 10 and widths 40,
        // 40, 30, the line reaches 90, and 130 would be too much, so the third child starts a new
        // run.
        if (i > run.first && lineWidth + m_spacing + s.width() > limit + 1e-6) {
            run.last = i;
            m_runs.push_back(run);
            runWidths.push_back(lineWidth);
            run = Run { i, i, 0, 0 };
            lineWidth = 0;
        }
        lineWidth += (i > run.first ? m_spacing : 0) + s.width();
        run.height = std::max(run.height, s.height());
    }
    if (!m_children.empty()) {
        run.last = m_children.size();
        m_runs.push_back(run);
        runWidths.push_back(lineWidth);
    }

    const double widest = runWidths.empty() ? 0 : *std::max_element(runWidths.begin(), runWidths.end());
    const double width = c.boundedWidth() ? c.maxWidth : widest;
    double top = 0;
    for (std::size_t r = 0; r < m_runs.size(); ++r) {
        Run& current = m_runs[r];
        current.top = top;
        // Zero when an oversized child makes the run wider than the box, so nothing shifts left of
        // the origin.
        const double leftover = std::max(0.0, width - runWidths[r]);
        const auto count = double(current.last - current.first);
        double x = 0;
        double between = m_spacing;
        switch (m_alignment) {
        case WrapAlignment::Start: break;
        case WrapAlignment::End: x = leftover; break;
        case WrapAlignment::Center: x = leftover / 2; break;
        case WrapAlignment::SpaceBetween: between += count > 1 ? leftover / (count - 1) : 0; break;
        // Half a share goes before the first child and a whole one between neighbours: leftover 30
        // with three children gives 5 in front and 10 more per gap. A run holds at least one
        // child, so count is not zero.
        case WrapAlignment::SpaceAround:
            between += leftover / count;
            x = leftover / count / 2;
            break;
        case WrapAlignment::SpaceEvenly:
            between += leftover / (count + 1);
            x = leftover / (count + 1);
            break;
        }
        for (std::size_t i = current.first; i < current.last; ++i) {
            const QSizeF s = m_children[i]->size();
            double y = 0;
            if (m_crossAlignment == WrapCrossAlignment::Center)
                y = (current.height - s.height()) / 2;
            else if (m_crossAlignment == WrapCrossAlignment::End)
                y = current.height - s.height();
            m_offsets[i] = QPointF(x, y);
            x += s.width() + between;
        }
        top += current.height + (r + 1 < m_runs.size() ? m_runSpacing : 0);
    }
    return c.constrain({ width, top });
}

void Wrap::paintRuns(QPainter& painter, QPointF origin, std::size_t first, std::size_t last) const
{
    for (std::size_t r = first; r < last; ++r) {
        const Run& run = m_runs[r];
        for (std::size_t i = run.first; i < run.last; ++i)
            m_children[i]->paint(painter, origin + QPointF(0, run.top) + m_offsets[i]);
    }
}

// Offers the lowest gap whose upper run ends after start and within limit; the last run has no gap
// below it. With three runs 20 high and runSpacing 5, start 0 and limit 50 give the break { 45, 50
// }: the next part begins at the following run's top, which skips the spacing.
std::optional<PageBreak> Wrap::lastBreak(double start, double limit, BreakAt /*at*/) const
{
    std::optional<PageBreak> best;
    for (std::size_t r = 0; r + 1 < m_runs.size(); ++r) {
        const double bottom = m_runs[r].top + m_runs[r].height;
        if (bottom > limit + 0.01)
            break;
        if (bottom > start + 0.01)
            best = PageBreak { bottom, m_runs[r + 1].top };
    }
    return best;
}

// Draws the runs that lie wholly between start and end, moved up by start so that the part begins
// at origin.
void Wrap::paintPart(QPainter& painter, QPointF origin, double start, double end) const
{
    std::size_t first = 0;
    while (first < m_runs.size() && m_runs[first].top + 0.01 < start)
        ++first;
    std::size_t last = first;
    while (last < m_runs.size() && m_runs[last].top + m_runs[last].height <= end + 0.01)
        ++last;
    paintRuns(painter, origin - QPointF(0, start), first, last);
}

void Wrap::paint(QPainter& painter, QPointF origin) const
{
    paintRuns(painter, origin, 0, m_runs.size());
}

} // namespace orvella::pdf
