#pragma once

#include "core/documents/pdf/child_holder.h"

#include <optional>

namespace orvella::pdf {

// A box of a fixed width and/or height; the child gets exactly that size. Without a child it
// is a gap.
class SizedBox final : public ChildHolder
{
public:
    SizedBox(std::optional<double> width, std::optional<double> height, WidgetPtr child = nullptr);

    static WidgetPtr gap(double height) { return std::make_unique<SizedBox>(std::nullopt, height); }
    static WidgetPtr hgap(double width) { return std::make_unique<SizedBox>(width, std::nullopt); }

    double maxIntrinsicWidth(LayoutContext& context) override;
    // A box of a fixed height keeps its child whole; one of a fixed width only passes it on.
    std::optional<PageBreak> lastBreak(double start, double limit, BreakAt at) const override;
    double repeatedHeight(double start) const override;
    bool flowsAcrossPages() const override { return !m_height && ChildHolder::flowsAcrossPages(); }

protected:
    QSizeF performLayout(LayoutContext& context, const Constraints& constraints) override;

private:
    std::optional<double> m_width;
    std::optional<double> m_height;
};

} // namespace orvella::pdf
