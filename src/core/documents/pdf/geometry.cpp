/*
 * Box arithmetic for layout: shrinking constraints by insets and fitting a size into them.
 */
#include "core/documents/pdf/geometry.h"

#include <algorithm>

namespace orvella::pdf {

Constraints Constraints::deflate(const EdgeInsets& e) const
{
    const double h = e.horizontal();
    const double v = e.vertical();
    // Insets wider than the box give 0, since a negative maximum would break the clamps below.
    const double maxW = std::max(0.0, maxWidth - h);
    const double maxH = std::max(0.0, maxHeight - v);
    return { std::clamp(minWidth - h, 0.0, maxW), maxW, std::clamp(minHeight - v, 0.0, maxH), maxH };
}

QSizeF Constraints::constrain(QSizeF size) const
{
    // A maximum below the minimum yields to it, keeping clamp's bounds in order.
    return { std::clamp(size.width(), minWidth, std::max(minWidth, maxWidth)),
             std::clamp(size.height(), minHeight, std::max(minHeight, maxHeight)) };
}

} // namespace orvella::pdf
