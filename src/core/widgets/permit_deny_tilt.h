#pragma once

#include <QPointF>
#include <QTransform>

namespace orvella {

// How the permission-denied card leans while it is dragged by (x, y), each within -100..100.
struct PermitDenyTilt
{
    qreal intensity = 0;     // (|x| + |y|) / 200
    qreal glowOpacity = 0;   // of the primary colour: intensity x 0.4
    qreal rotationX = 0;     // radians: -(y / 100) x 0.15
    qreal rotationY = 0;     // radians: (x / 100) x 0.15
    qreal scale = 1;         // 1 - intensity x 0.07
    qreal borderWidth = 0;   // 2 while leaning, 0 at rest

    static PermitDenyTilt at(qreal x, qreal y);
    // The projective transform about `centre`: perspective 0.001, then the X and Y rotations
    // and the uniform scale.
    QTransform transform(QPointF centre) const;
};

} // namespace orvella
