/*
 * Carries one blank height, stored as given and fixed for the life of the element; zero or
 * negative values are not rejected here.
 */
#pragma once

#include "printing/logic/engine/thermer_widget.h"

namespace orvella::printing {

// Blank vertical space.
class ThermerSizedBox final : public ThermerWidget
{
public:
    explicit ThermerSizedBox(double height)
        : m_height(height)
    {
    }

    double height() const { return m_height; }

    QString typeName() const override { return QStringLiteral("ThermerSizedBox"); }

private:
    const double m_height;
};

} // namespace orvella::printing
