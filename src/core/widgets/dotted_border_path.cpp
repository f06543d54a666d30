#include "core/widgets/dotted_border_path.h"

#include <algorithm>

namespace orvella {

namespace {

QPainterPath outline(QSizeF size, BorderType type, qreal radius)
{
    const QRectF box = QRectF(QPointF(0, 0), size).adjusted(0.75, 0.75, -0.75, -0.75);
    QPainterPath path;
    switch (type) {
    case BorderType::rect:
        path.moveTo(box.topLeft());
        path.lineTo(box.topRight());
        path.lineTo(box.bottomRight());
        path.lineTo(box.bottomLeft());
        path.closeSubpath();
        break;
    case BorderType::rRect:
        path.addRoundedRect(box, radius, radius);
        break;
    case BorderType::circle:
    case BorderType::oval:
        path.addEllipse(box);
        break;
    }
    return path;
}

} // namespace

QPainterPath dottedBorderPath(QSizeF size, BorderType type, qreal radius)
{
    const QPainterPath line = outline(size, type, radius);
    const qreal length = line.length();
    QPainterPath dashes;
    if (length <= 0)
        return dashes;
    constexpr int kSteps = 4; // points per dash, enough for the corners' curves
    for (qreal at = 0; at < length; at += 8) {
        const qreal end = std::min(at + 4, length);
        dashes.moveTo(line.pointAtPercent(line.percentAtLength(at)));
        for (int i = 1; i <= kSteps; ++i)
            dashes.lineTo(line.pointAtPercent(line.percentAtLength(at + (end - at) * i / kSteps)));
    }
    return dashes;
}

} // namespace orvella
