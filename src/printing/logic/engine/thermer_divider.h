/*
 * Stands for a dashed rule and holds no data; the painter chooses the number of dashes from the
 * width it is given.
 */
#pragma once

#include "printing/logic/engine/thermer_widget.h"

#include <memory>

namespace orvella::printing {

// A full-width row of "-" glyphs.
class ThermerDivider final : public ThermerWidget
{
public:
    ThermerDivider() = default;
    static std::shared_ptr<const ThermerDivider> horizontal() { return std::make_shared<const ThermerDivider>(); }

    QString typeName() const override { return QStringLiteral("ThermerDivider"); }
};

} // namespace orvella::printing
