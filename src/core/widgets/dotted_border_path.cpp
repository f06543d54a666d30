/*
 * Turns a box into a path of separate dashes, so that the caller can stroke it with a solid pen.
 * outline() makes the closed shape, Qt flattens its curves into straight segments, and
 * dottedBorderPath() measures along these, carrying the dash state from one segment to the next so
 * that the pattern runs on round corners.
 */
#include "core/widgets/dotted_border_path.h"

#include <algorithm>

namespace orvella {

namespace {

QPainterPath outline(QSizeF size, BorderType type, qreal radius)
{
    // Half of the 1.5 stroke lies outside its line, so the inset keeps it within the box: 100 x 40
    // gives an outline of 98.5 x 38.5.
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
    // Walk each closed line of the flattened outline once, laying a dash of 4 every 8.
    QPainterPath dashes;
    const QList<QPolygonF> lines = outline(size, type, radius).toSubpathPolygons();
    for (QPolygonF line : lines) {
        if (line.size() < 2)
            continue;
        // The walk needs the closing edge as a real segment, so the first point is repeated where
        // the polygon lacks it.
        if (line.first() != line.last())
            line.append(line.first());
        qreal travelled = 0;     // along the line, at the start of the current segment
        qreal nextDash = 0;      // where the next dash begins
        bool drawing = false;
        qreal dashEnd = 0;
        for (qsizetype i = 1; i < line.size(); ++i) {
            const QPointF a = line.at(i - 1);
            const QPointF b = line.at(i);
            const qreal segment = QLineF(a, b).length();
            // A segment without length would make pointAt divide by zero.
            if (segment <= 0)
                continue;
            auto pointAt = [&](qreal distance) { return a + (b - a) * ((distance - travelled) / segment); };
            qreal at = travelled;
            // On a first segment 10 long, dashes run from 0 to 4 and from 8 to 10. The second is
            // still open there, so the next segment starts with its remaining 2, up to 12, without
            // a new moveTo.
            while (at < travelled + segment) {
                if (!drawing) {
                    // The next dash starts on a later segment; nextDash keeps its place until
                    // then.
                    if (nextDash >= travelled + segment)
                        break;
                    at = std::max(at, nextDash);
                    dashes.moveTo(pointAt(at));
                    drawing = true;
                    dashEnd = nextDash + 4;
                    nextDash += 8;
                }
                const qreal stop = std::min(dashEnd, travelled + segment);
                dashes.lineTo(pointAt(stop));
                at = stop;
                if (stop >= dashEnd)
                    drawing = false;
            }
            travelled += segment;
        }
    }
    return dashes;
}

} // namespace orvella
