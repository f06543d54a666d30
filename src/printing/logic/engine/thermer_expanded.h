#pragma once

#include "printing/logic/engine/thermer_widget.h"

namespace orvella::printing {

// A child that takes a share of the free space of its row (or column), flex relative to the
// sum of its siblings' flex values.
class ThermerExpanded final : public ThermerWidget
{
public:
    ThermerExpanded(ThermerWidgetPtr child, int flex = 1)
        : m_child(std::move(child))
        , m_flex(flex)
    {
    }

    const ThermerWidgetPtr& child() const { return m_child; }
    int flex() const { return m_flex; }

    QString typeName() const override { return QStringLiteral("ThermerExpanded"); }

private:
    const ThermerWidgetPtr m_child;
    const int m_flex;
};

} // namespace orvella::printing
