#pragma once

#include "printing/logic/engine/thermer_widget.h"

namespace orvella::printing {

// Children stacked top to bottom, 3 px apart, each at the start edge of the column.
class ThermerColumn final : public ThermerWidget
{
public:
    // The gap between consecutive children.
    static constexpr double kSpacing = 3;

    explicit ThermerColumn(ThermerWidgetList children,
                           ThermerCrossAxisAlignment crossAxisAlignment = ThermerCrossAxisAlignment::start)
        : m_children(std::move(children))
        , m_crossAxisAlignment(crossAxisAlignment)
    {
    }

    const ThermerWidgetList& children() const { return m_children; }
    ThermerCrossAxisAlignment crossAxisAlignment() const { return m_crossAxisAlignment; }

    QString typeName() const override { return QStringLiteral("ThermerColumn"); }

private:
    const ThermerWidgetList m_children;
    const ThermerCrossAxisAlignment m_crossAxisAlignment;
};

} // namespace orvella::printing
