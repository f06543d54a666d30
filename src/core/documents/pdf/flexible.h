#pragma once

#include "core/documents/pdf/child_holder.h"

namespace orvella::pdf {

// A child of a row or column that takes a share of the free space. With a tight fit
// (Expanded) it fills its share; with a loose fit it may stay smaller. Without a child it is
// empty space (Spacer).
class Flexible : public ChildHolder
{
public:
    explicit Flexible(WidgetPtr child, int flex = 1, bool tight = false);

    int flex() const override { return m_flex; }
    bool tightFit() const override { return m_tight; }

protected:
    QSizeF performLayout(LayoutContext& context, const Constraints& constraints) override;

private:
    int m_flex;
    bool m_tight;
};

class Expanded final : public Flexible
{
public:
    explicit Expanded(WidgetPtr child, int flex = 1)
        : Flexible(std::move(child), flex, true)
    {
    }
};

class Spacer final : public Flexible
{
public:
    explicit Spacer(int flex = 1)
        : Flexible(nullptr, flex, true)
    {
    }
};

} // namespace orvella::pdf
