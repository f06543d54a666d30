/*
 * Paints the backdrop in layers, from back to front: a vertical gradient, a honeycomb of thin
 * outlines, a glow in two opposite corners and two translucent waves. The static helpers only
 * compute points and paths, while paint() sets pens and brushes and fixes the order. The dark flag
 * lowers the opacity of the layers above the gradient.
 */
#include "auth/ui/auth_bg_painter.h"

#include "auth/ui/auth_style.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace orvella {

namespace {
using ui::tint;

void paintGlow(QPainter& painter, const QPointF& centre, qreal radius, const QColor& colour)
{
    if (radius <= 0)
        return;
    QRadialGradient glow(centre, radius);
    glow.setColorAt(0, colour);
    glow.setColorAt(1, tint(colour, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, radius, radius);
}
} // namespace

AuthBgPainter::AuthBgPainter(bool dark, QColor gradientTop, QColor gradientBottom, QColor glowTopLeft,
                             QColor glowBottomRight)
    : m_dark(dark)
    , m_gradientTop(gradientTop)
    , m_gradientBottom(gradientBottom)
    , m_glowTopLeft(glowTopLeft)
    , m_glowBottomRight(glowBottomRight)
{
}

AuthBgPainter AuthBgPainter::standard(bool dark)
{
    return AuthBgPainter(dark, auth_colors::gradientTop, auth_colors::gradientBottom, auth_colors::glowTopLeft,
                         auth_colors::glowBottomRight);
}

QPointF AuthBgPainter::hexagonCentre(int row, int column)
{
    const bool odd = row % 2 != 0; // -1 % 2 is -1 here: odd as well
    // Odd rows shift by half a column so that the cells interlock. Rows are 80 * 0.75 = 60 apart:
    // row 1, column 0 lies at half a column step and 60 down.
    return {column * kColumnStep + (odd ? kColumnStep / 2 : 0.0), row * 80 * 0.75};
}

QPainterPath AuthBgPainter::hexagon(const QPointF& centre, qreal radius)
{
    QPainterPath path;
    for (int i = 0; i < 6; ++i) {
        // Corners start at -30 degrees and follow every 60, which puts one at 90 and one at 270:
        // the cells stand on a point.
        const qreal angle = (-30.0 + 60.0 * i) * std::numbers::pi / 180.0;
        const QPointF corner(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(corner);
        else
            path.lineTo(corner);
    }
    path.closeSubpath();
    return path;
}

QPainterPath AuthBgPainter::wave(const QSizeF& size, qreal base, qreal amplitude, qreal frequency, qreal phase)
{
    const qreal w = size.width();
    const qreal h = size.height();
    QPainterPath path(QPointF(0, h * base));
    // One sample per whole pixel; a width of 100.5 ends at x = 100, and the line to the bottom
    // right corner closes the rest. A height of 800 with base 0.75 and amplitude 20 swings between
    // 580 and 620.
    for (int x = 0; x <= w; ++x) {
        const qreal y = h * base + amplitude * std::sin(x / w * frequency * std::numbers::pi + phase);
        path.lineTo(x, y);
    }
    path.lineTo(w, h);
    path.lineTo(0, h);
    path.closeSubpath();
    return path;
}

void AuthBgPainter::paint(QPainter& painter, const QSizeF& size) const
{
    const qreal w = size.width();
    const qreal h = size.height();
    // This also keeps wave() from dividing by a zero width.
    if (w <= 0 || h <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, m_gradientTop);
    fill.setColorAt(1, m_gradientBottom);
    painter.fillRect(QRectF(0, 0, w, h), fill);

    painter.setPen(QPen(auth_colors::white(m_dark ? 0.03 : 0.05), 1));
    painter.setBrush(Qt::NoBrush);
    // Both loops start at -1 and run past the far edge, so cells cut by the border are drawn too.
    for (int r = -1; r < h / kRowStep + 1; ++r) {
        for (int c = -1; c < w / kColumnStep + 1; ++c)
            painter.drawPath(hexagon(hexagonCentre(r, c)));
    }

    // Both glows are centred on corners, so just a quarter of each circle falls inside the area.
    paintGlow(painter, QPointF(0, 0), 0.55 * w, tint(m_glowTopLeft, m_dark ? 0.20 : 0.35));
    paintGlow(painter, QPointF(w, h), 0.5 * w, tint(m_glowBottomRight, m_dark ? 0.15 : 0.30));

    painter.setPen(Qt::NoPen);
    painter.setBrush(auth_colors::white(m_dark ? 0.03 : 0.06));
    painter.drawPath(wave(size, 0.75, 20, 3, 0));
    // The second wave lies over the first, and where they overlap their whites add up.
    painter.setBrush(auth_colors::white(m_dark ? 0.02 : 0.04));
    painter.drawPath(wave(size, 0.82, 15, 4, 1));
    painter.restore();
}

} // namespace orvella
