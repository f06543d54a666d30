/*
 * Draws stroked icons in two ways. For icons drawn in code, paintLineIcon makes a canvas, opens a
 * LineIconPainter on it and lets a callback draw figures in grid units, which at(), box() and
 * length() convert. For SVG icons, lineIconSvg writes the document, and svgLineIcon wraps it in an
 * icon engine that renders it again for each size, while svgLineIconPixmap renders it once.
 */
#include "core/ui/line_icon_painter.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

namespace orvella::ui {

namespace {

// Draws an SVG document at whatever size the icon is asked for.
class SvgLineIconEngine final : public QIconEngine
{
public:
    explicit SvgLineIconEngine(QByteArray svg)
        : m_svg(std::move(svg))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        // The document is parsed on each paint, so the engine holds nothing but its bytes and
        // clone() has only those to copy.
        QSvgRenderer renderer(m_svg);
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        renderer.render(painter, QRectF(rect));
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // Size 24 at scale 2 gives 48 x 48 device pixels, which the ratio set below turns back
        // into 24 logical ones.
        QPixmap pixmap(size * scale);
        pixmap.fill(Qt::transparent);
        {
            // The pixmap's ratio is still 1 here, so a rect of pixmap.size() covers it all. The
            // block ends the painter before the pixmap is changed and returned.
            QPainter painter(&pixmap);
            paint(&painter, QRect(QPoint(0, 0), pixmap.size()), mode, state);
        }
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }

    QIconEngine* clone() const override { return new SvgLineIconEngine(m_svg); }
    QString key() const override { return QStringLiteral("orvella-line-icon"); }

private:
    QByteArray m_svg;
};

} // namespace

QPen lineIconPen(const QColor& color, qreal width, Qt::PenJoinStyle join)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, join);
}

QPixmap iconCanvas(int size, qreal ratio)
{
    // Size 20 at ratio 1.5 is 30 x 30 device pixels. The ratio is set before a painter opens, so
    // callers draw in coordinates from 0 to 20.
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

LineIconPainter::LineIconPainter(QPainter& painter, const QRectF& box, qreal grid, const QPen& pen, GridFit fit)
    : m_painter(painter)
{
    // A 40 x 24 box at (0, 0) has its centre at (20, 12), so side is 24 and origin (8, 0).
    const qreal side = qMin(box.width(), box.height());
    const QPointF origin(box.center().x() - side / 2, box.center().y() - side / 2);
    // Paired with the restore() in the destructor, so the painter has to stay active for this
    // object's whole life.
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing);
    // Here m_origin stays (0, 0) and m_unit 1, so at() returns grid points unchanged and the
    // painter's transform places them. On a 24 grid over 48 pixels, a pen 2 wide draws 4 pixels
    // wide this way, but 2 with PlacePoints.
    if (fit == GridFit::ScalePainter) {
        if (!origin.isNull())
            m_painter.translate(origin);
        m_painter.scale(side / grid, side / grid);
    } else {
        m_origin = origin;
        m_unit = side / grid;
    }
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
}

LineIconPainter::~LineIconPainter()
{
    m_painter.restore();
}

QPointF LineIconPainter::at(qreal x, qreal y) const
{
    return m_origin + QPointF(x * m_unit, y * m_unit);
}

QRectF LineIconPainter::box(qreal x, qreal y, qreal width, qreal height) const
{
    return QRectF(at(x, y), QSizeF(width * m_unit, height * m_unit));
}

void LineIconPainter::line(QPointF from, QPointF to)
{
    m_painter.drawLine(at(from), at(to));
}

void LineIconPainter::polyline(std::initializer_list<QPointF> points)
{
    QList<QPointF> placed;
    placed.reserve(qsizetype(points.size()));
    for (const QPointF& point : points)
        placed.append(at(point));
    m_painter.drawPolyline(placed);
}

void LineIconPainter::outline(const QList<QPointF>& points)
{
    // first() below needs at least one point.
    if (points.isEmpty())
        return;
    QPainterPath path;
    path.moveTo(at(points.first()));
    for (qsizetype i = 1; i < points.size(); ++i)
        path.lineTo(at(points[i]));
    // Closing the path gives the first corner the pen's join instead of two separate line ends.
    path.closeSubpath();
    m_painter.drawPath(path);
}

void LineIconPainter::rect(qreal x, qreal y, qreal width, qreal height)
{
    m_painter.drawRect(box(x, y, width, height));
}

void LineIconPainter::roundedRect(qreal x, qreal y, qreal width, qreal height, qreal radius)
{
    m_painter.drawRoundedRect(box(x, y, width, height), length(radius), length(radius));
}

void LineIconPainter::ellipse(qreal x, qreal y, qreal width, qreal height)
{
    m_painter.drawEllipse(box(x, y, width, height));
}

void LineIconPainter::arc(qreal x, qreal y, qreal width, qreal height, int startDegrees, int spanDegrees)
{
    // QPainter counts angles in sixteenths of a degree: 90 degrees become 1440.
    m_painter.drawArc(box(x, y, width, height), startDegrees * 16, spanDegrees * 16);
}

void LineIconPainter::point(QPointF point)
{
    m_painter.drawPoint(at(point));
}

QPixmap paintLineIcon(int size, qreal ratio, qreal grid, const QPen& pen, GridFit fit,
                      const std::function<void(LineIconPainter&)>& draw)
{
    QPixmap pixmap = iconCanvas(size, ratio);
    QPainter painter(&pixmap);
    {
        // The box is in logical pixels, as the canvas already carries its ratio. The block makes
        // the icon restore the painter before painter.end().
        LineIconPainter icon(painter, QRectF(0, 0, size, size), grid, pen, fit);
        draw(icon);
    }
    painter.end();
    return pixmap;
}

QByteArray lineIconSvg(const QByteArray& outlines, const QColor& color, qreal width, std::optional<qreal> wash)
{
    // The hex form has no alpha, so opacity is written separately: the stroke takes the colour's
    // own, the fill takes wash.
    const QByteArray rgb = color.name(QColor::HexRgb).toLatin1();
    QByteArray doc = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24" )";
    if (wash)
        doc += R"(fill=")" + rgb + R"(" fill-opacity=")" + QByteArray::number(*wash) + R"(" )";
    else
        doc += R"(fill="none" )";
    doc += R"(stroke-width=")" + QByteArray::number(width) + R"(" stroke-linecap="round" stroke-linejoin="round" )";
    // Three digits are kept: an alpha of 128 out of 255 is written as 0.502.
    doc += R"(stroke=")" + rgb + R"(" stroke-opacity=")" + QByteArray::number(color.alphaF(), 'g', 3) + R"(">)";
    doc += outlines;
    doc += "</svg>";
    return doc;
}

QIcon svgLineIcon(QByteArray svg)
{
    return QIcon(new SvgLineIconEngine(std::move(svg)));
}

QPixmap svgLineIconPixmap(const QByteArray& svg, int size, qreal ratio)
{
    QSvgRenderer renderer(svg);
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Without a target rect the document fills the pixmap, whose ratio is still 1: size 24 at
    // ratio 2 is drawn over 48 x 48 pixels.
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace orvella::ui
