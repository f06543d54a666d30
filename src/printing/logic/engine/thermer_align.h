#pragma once

#include "printing/logic/engine/thermer_widget.h"

namespace orvella::printing {

// One child placed horizontally within the full width, at its own measured size.
class ThermerAlign final : public ThermerWidget
{
public:
    ThermerAlign(ThermerWidgetPtr child, ThermerAlignment alignment)
        : m_child(std::move(child))
        , m_alignment(alignment)
    {
    }

    const ThermerWidgetPtr& child() const { return m_child; }
    ThermerAlignment alignment() const { return m_alignment; }

    QString typeName() const override { return QStringLiteral("ThermerAlign"); }

private:
    const ThermerWidgetPtr m_child;
    const ThermerAlignment m_alignment;
};

} // namespace orvella::printing
