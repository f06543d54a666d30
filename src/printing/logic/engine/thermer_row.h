#pragma once

#include "printing/logic/engine/thermer_widget.h"

namespace orvella::printing {

// Children side by side, edge to edge, from the start edge (the right one in right-to-left),
// each centred vertically in the row. ThermerExpanded children share the width the others
// leave.
class ThermerRow final : public ThermerWidget
{
public:
    explicit ThermerRow(ThermerWidgetList children,
                        ThermerMainAxisAlignment mainAxisAlignment = ThermerMainAxisAlignment::start,
                        ThermerCrossAxisAlignment crossAxisAlignment = ThermerCrossAxisAlignment::center)
        : m_children(std::move(children))
        , m_mainAxisAlignment(mainAxisAlignment)
        , m_crossAxisAlignment(crossAxisAlignment)
    {
    }

    const ThermerWidgetList& children() const { return m_children; }
    ThermerMainAxisAlignment mainAxisAlignment() const { return m_mainAxisAlignment; }
    ThermerCrossAxisAlignment crossAxisAlignment() const { return m_crossAxisAlignment; }

    QString typeName() const override { return QStringLiteral("ThermerRow"); }

private:
    const ThermerWidgetList m_children;
    const ThermerMainAxisAlignment m_mainAxisAlignment;
    const ThermerCrossAxisAlignment m_crossAxisAlignment;
};

} // namespace orvella::printing
