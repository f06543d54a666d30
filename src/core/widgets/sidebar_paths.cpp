#include "core/widgets/sidebar_paths.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace orvella::sidebar_paths {

namespace {

// Angle of `p` around `c` in the painter path's convention: degrees, counter-clockwise on
// the screen (so y is flipped).
qreal screenAngle(QPointF c, QPointF p)
{
    return qRadiansToDegrees(std::atan2(-(p.y() - c.y()), p.x() - c.x()));
}

// Sweep from a to b in the requested direction, in (-360, 360).
qreal sweepBetween(qreal a, qreal b, bool clockwise)
{
    qreal sweep = b - a;
    if (clockwise) {
        while (sweep > 0)
            sweep -= 360;
    } else {
        while (sweep < 0)
            sweep += 360;
    }
    return sweep;
}

} // namespace

namespace {

// From the current point on the top edge of a box with corners of radius r, its edges given:
// the top-right corner, the right side, the bottom-right corner and the bottom edge, ending at
// the foot of the left side (clockwise on the screen).
void roundedRightAndBottom(QPainterPath& path, qreal left, qreal top, qreal right, qreal bottom, qreal r)
{
    path.lineTo(right - r, top);
    arcToPoint(path, QPointF(right, top + r), r, true);
    path.lineTo(right, bottom - r);
    arcToPoint(path, QPointF(right - r, bottom), r, true);
    path.lineTo(left + r, bottom);
    arcToPoint(path, QPointF(left, bottom - r), r, true);
}

} // namespace

void arcToPoint(QPainterPath& path, QPointF end, qreal radius, bool clockwise)
{
    const QPointF start = path.currentPosition();
    const QPointF delta = end - start;
    const qreal distance = std::hypot(delta.x(), delta.y());
    if (distance <= 0)
        return;
    const qreal r = std::max(radius, distance / 2);
    const QPointF mid = (start + end) / 2;
    const qreal h = std::sqrt(std::max<qreal>(0, r * r - (distance / 2) * (distance / 2)));
    const QPointF normal(-delta.y() / distance, delta.x() / distance);
    // Of the two centres, the small arc in the requested direction sweeps at most 180 degrees.
    for (const QPointF centre : {mid + normal * h, mid - normal * h}) {
        const qreal a0 = screenAngle(centre, start);
        const qreal sweep = sweepBetween(a0, screenAngle(centre, end), clockwise);
        if (std::abs(sweep) <= 180.0 + 1e-9) {
            path.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), a0, sweep);
            // The arc's end is computed from its angle; land exactly on the requested point.
            if (path.currentPosition() != end)
                path.lineTo(end);
            return;
        }
    }
}

qreal folderTabWidth(const QString& title)
{
    return std::clamp(title.size() * 9.8 + 58 + 24, 180.0, 340.0);
}

QPainterPath curvedItemBodyPath(QSizeF size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    QPainterPath path(QPointF(w, 0));
    path.lineTo(22, 0);
    arcToPoint(path, QPointF(0, 22), 22, false);
    arcToPoint(path, QPointF(22, h), 22, false);
    path.lineTo(w, h);
    path.closeSubpath();
    return path;
}

QRectF curvedItemUpperCornerRect(QSizeF size)
{
    return QRectF(QPointF(size.width() - 14, -14), QPointF(size.width(), 0));
}

QRectF curvedItemLowerCornerRect(QSizeF size)
{
    return QRectF(QPointF(size.width() - 14, size.height()),
                  QPointF(size.width(), size.height() + 14));
}

QPainterPath curvedItemUpperCornerPath(QSizeF size)
{
    const qreal w = size.width();
    QPainterPath path(QPointF(w, -14));
    path.lineTo(w - 14, -14);
    path.lineTo(w - 14, 0);
    arcToPoint(path, QPointF(w, -14), 14, false);
    path.closeSubpath();
    return path;
}

QPainterPath curvedItemLowerCornerPath(QSizeF size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    QPainterPath path(QPointF(w, h + 14));
    path.lineTo(w - 14, h + 14);
    path.lineTo(w - 14, h);
    arcToPoint(path, QPointF(w, h + 14), 14, true);
    path.closeSubpath();
    return path;
}

QPainterPath sharpArrowBubblePath(QSizeF size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    QPainterPath path(QPointF(15, 0));
    roundedRightAndBottom(path, 7, 0, w, h, 8);
    path.lineTo(7, h / 2 + 5);
    path.lineTo(0, h / 2);
    path.lineTo(7, h / 2 - 5);
    path.lineTo(7, 8);
    arcToPoint(path, QPointF(15, 0), 8, true);
    path.closeSubpath();
    return path;
}

QPainterPath folderTabPath(QSizeF size, qreal t)
{
    const qreal w = size.width();
    const qreal h = size.height();
    QPainterPath path(QPointF(0, 28));
    arcToPoint(path, QPointF(28, 0), 28, true);
    path.lineTo(t - 14, 0);
    path.cubicTo(QPointF(t - 2, 0), QPointF(t + 6, 6), QPointF(t + 10, 19.8));
    path.cubicTo(QPointF(t + 14, 35.2), QPointF(t + 18, 44), QPointF(t + 30, 44));
    roundedRightAndBottom(path, 0, 44, w, h, 28);
    path.lineTo(0, 28);
    path.closeSubpath();
    return path;
}

} // namespace orvella::sidebar_paths
