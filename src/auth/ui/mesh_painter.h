#pragma once

#include <QSizeF>

class QPainter;

namespace orvella {

// A square grid over the whole area: 1-pixel white lines at 4 % every 40 pixels, vertical
// lines first (x = 0, 40, ... while x < w), then horizontal ones.
class MeshPainter final
{
public:
    static constexpr qreal kSpacing = 40;
    static constexpr qreal kOpacity = 0.04;

    void paint(QPainter& painter, const QSizeF& size) const;
};

} // namespace orvella
