#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>

class QPainter;

namespace orvella {

// The background of the sign-in screens: a vertical gradient, a honeycomb of thin outlines,
// a glow in the top-left and the bottom-right corner and two soft waves near the bottom.
// Every screen passes the same colours; only the brightness follows the theme.
class AuthBgPainter final
{
public:
    static constexpr qreal kHexRadius = 40;
    static constexpr qreal kColumnStep = 69.28; // the width of one hexagon, sqrt(3) * radius
    static constexpr qreal kRowStep = 60;       // 80 * 0.75

    AuthBgPainter(bool dark, QColor gradientTop, QColor gradientBottom, QColor glowTopLeft, QColor glowBottomRight);
    // The sign-in screens' own colours.
    static AuthBgPainter standard(bool dark = false);

    // Paints the whole area from (0, 0) to size.
    void paint(QPainter& painter, const QSizeF& size) const;

    // The centre of the hexagon in row r and column c (odd rows, -1 among them, shift right
    // by half a column).
    static QPointF hexagonCentre(int row, int column);
    // A closed hexagon with corners at -30, 30, 90, 150, 210 and 270 degrees (y down).
    static QPainterPath hexagon(const QPointF& centre, qreal radius = kHexRadius);
    // The closed path of a wave: along h * base + amplitude * sin(x / w * frequency * pi + phase)
    // for x = 0, 1, ... w, then down to the bottom right, along the bottom, and closed.
    static QPainterPath wave(const QSizeF& size, qreal base, qreal amplitude, qreal frequency, qreal phase);

private:
    bool m_dark;
    QColor m_gradientTop;
    QColor m_gradientBottom;
    QColor m_glowTopLeft;
    QColor m_glowBottomRight;
};

} // namespace orvella
