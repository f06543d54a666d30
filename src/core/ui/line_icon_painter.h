#pragma once

#include <QByteArray>
#include <QColor>
#include <QIcon>
#include <QList>
#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <initializer_list>
#include <optional>

class QPainter;

// Line icons: figures stroked in one colour with round ends, unfilled, on a square grid that is
// fitted to the icon's box. An icon set drawn in code paints through LineIconPainter; a set
// written as SVG outlines builds its documents with lineIconSvg and draws them with svgLineIcon
// or svgLineIconPixmap.
namespace orvella::ui {

// The pen of a line icon: solid, with round ends and (unless join says otherwise) round corners.
QPen lineIconPen(const QColor& color, qreal width, Qt::PenJoinStyle join = Qt::RoundJoin);

// A transparent picture of size x size logical pixels with ratio device pixels to the pixel.
QPixmap iconCanvas(int size, qreal ratio);

// How the icon's grid reaches the painter's pixels.
enum class GridFit {
    // The painter is scaled: lines, radii and the pen's width are all in grid units.
    ScalePainter,
    // Each point is placed on the grid: the pen's width stays in the painter's own pixels.
    PlacePoints,
};

// Draws one line icon on painter. The grid (grid x grid units) is the largest square that fits
// in box, centred there; every figure is stroked with pen and left unfilled, with smooth edges.
// The painter is as it was once the LineIconPainter has gone.
class LineIconPainter final
{
    Q_DISABLE_COPY_MOVE(LineIconPainter)
public:
    LineIconPainter(QPainter& painter, const QRectF& box, qreal grid, const QPen& pen, GridFit fit);
    ~LineIconPainter();

    // A point, a box and a length of the grid, where the painter draws them.
    QPointF at(qreal x, qreal y) const;
    QPointF at(QPointF point) const { return at(point.x(), point.y()); }
    QRectF box(qreal x, qreal y, qreal width, qreal height) const;
    qreal length(qreal units) const { return units * m_unit; }

    // The figures, in grid units.
    void line(QPointF from, QPointF to);
    void polyline(std::initializer_list<QPointF> points);
    // A closed figure through the points.
    void outline(const QList<QPointF>& points);
    void rect(qreal x, qreal y, qreal width, qreal height);
    void roundedRect(qreal x, qreal y, qreal width, qreal height, qreal radius);
    void ellipse(qreal x, qreal y, qreal width, qreal height);
    // An arc of the ellipse in the box, angles in degrees counter-clockwise from three o'clock.
    void arc(qreal x, qreal y, qreal width, qreal height, int startDegrees, int spanDegrees);
    void point(QPointF point);

    // For a figure the calls above do not draw: points from at(), the pen and brush as set.
    QPainter& painter() { return m_painter; }

private:
    QPainter& m_painter;
    QPointF m_origin;
    qreal m_unit = 1;
};

// A picture of size x size logical pixels at ratio, with draw() painting the icon on a grid of
// grid units that fills it.
QPixmap paintLineIcon(int size, qreal ratio, qreal grid, const QPen& pen, GridFit fit,
                      const std::function<void(LineIconPainter&)>& draw);

// An SVG document of a line icon: outlines (the elements inside <svg>, on a 24 x 24 grid, e.g.
// "<path d='M5 12h14'/>") stroked width wide in color with round ends and corners; unfilled, or
// with wash, filled with the same colour at that opacity.
QByteArray lineIconSvg(const QByteArray& outlines, const QColor& color, qreal width,
                       std::optional<qreal> wash = std::nullopt);
// An icon that draws the document sharply at whatever size it is asked for.
QIcon svgLineIcon(QByteArray svg);
// The document drawn on size x size logical pixels at ratio.
QPixmap svgLineIconPixmap(const QByteArray& svg, int size, qreal ratio);

} // namespace orvella::ui
