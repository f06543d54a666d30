/*
 * Derives the whole look of a leaning card from two drag offsets, and a matching transform from
 * that look.
 */
#include "core/widgets/permit_deny_tilt.h"

#include <QMatrix4x4>
#include <QtMath>

#include <cmath>

namespace orvella {

// For (100, -50) the intensity is 0.75, the glow 0.3, the rotations 0.075 and 0.15, and the scale
// 0.9475.
PermitDenyTilt PermitDenyTilt::at(qreal x, qreal y)
{
    PermitDenyTilt t;
    t.intensity = (std::abs(x) + std::abs(y)) / 200.0;
    t.glowOpacity = t.intensity * 0.4;
    t.rotationX = -(y / 100.0) * 0.15;
    t.rotationY = (x / 100.0) * 0.15;
    t.scale = 1 - t.intensity * 0.07;
    t.borderWidth = t.intensity > 0 ? 2 : 0;
    return t;
}

QTransform PermitDenyTilt::transform(QPointF centre) const
{
    QMatrix4x4 m;
    // Set first, because each later call multiplies on the right: points are scaled and rotated,
    // then divided by 1 + 0.001 z.
    m(3, 2) = 0.001f;
    m.rotate(static_cast<float>(qRadiansToDegrees(rotationX)), 1, 0, 0);
    m.rotate(static_cast<float>(qRadiansToDegrees(rotationY)), 0, 1, 0);
    m.scale(static_cast<float>(scale));
    // Points of the plane z = 0 map through columns 0, 1 and 3 and rows 0, 1 and 3.
    const QTransform plane(m(0, 0), m(1, 0), m(3, 0), m(0, 1), m(1, 1), m(3, 1), m(0, 3),
                           m(1, 3), m(3, 3));
    return QTransform::fromTranslate(-centre.x(), -centre.y()) * plane
        * QTransform::fromTranslate(centre.x(), centre.y());
}

} // namespace orvella
