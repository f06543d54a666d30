#pragma once

#include "core/documents/pdf/geometry.h"

namespace orvella::pdf {

// A sheet size in points, portrait, with the margins its content keeps.
struct PageFormat
{
    double width = 612;
    double height = 792;
    EdgeInsets margins;

    // US Letter, 612 × 792 pt, margins 72 pt left, top and right and 15 mm at the bottom.
    static PageFormat letter() { return { 612, 792, EdgeInsets::only(72, 72, 72, 15 * kMm) }; }
    // A4, 210 × 297 mm, margins 20 mm.
    static PageFormat a4() { return { 210 * kMm, 297 * kMm, EdgeInsets::all(20 * kMm) }; }
    static PageFormat custom(double width, double height, EdgeInsets margins = {})
    {
        return { width, height, margins };
    }
    static PageFormat millimetres(double widthMm, double heightMm, EdgeInsets margins = {})
    {
        return { widthMm * kMm, heightMm * kMm, margins };
    }

    PageFormat withMargins(EdgeInsets m) const { return { width, height, m }; }
    QSizeF size() const { return { width, height }; }
};

} // namespace orvella::pdf
