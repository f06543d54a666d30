/*
 * Draws the report icons as strokes on a unit square with y growing downward, so one set of
 * coordinates serves every size. icon() wraps pixmap(), which paints onto a fresh canvas through
 * paint(); code that already has a painter can call paint() directly. paint() fixes the pen and
 * the mapping into the target rectangle once, and draw() then supplies geometry alone.
 */
#include "core/report/ui/report_glyphs.h"

#include "core/ui/line_icon_painter.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace orvella::report_glyphs {

namespace {

// The glyph on a grid one unit square.
void draw(ui::LineIconPainter& icon, Glyph glyph)
{
    // There is no default case: a glyph added to the enum without a case here draws nothing.
    switch (glyph) {
    case Glyph::Pdf:
        icon.outline({{0.22, 0.08}, {0.6, 0.08}, {0.8, 0.28}, {0.8, 0.92}, {0.22, 0.92}});
        // The fold joins both ends of the cut corner, (0.6, 0.08) and (0.8, 0.28).
        icon.polyline({{0.6, 0.08}, {0.6, 0.28}, {0.8, 0.28}});
        for (double y : {0.46, 0.6, 0.74})
            icon.line({0.34, y}, {0.68, y});
        break;
    case Glyph::Sheet:
        icon.roundedRect(0.12, 0.14, 0.76, 0.72, 0.06);
        icon.line({0.12, 0.38}, {0.88, 0.38});
        icon.line({0.12, 0.62}, {0.88, 0.62});
        icon.line({0.4, 0.14}, {0.4, 0.86});
        break;
    case Glyph::Search:
        icon.ellipse(0.14, 0.14, 0.5, 0.5);
        // The handle starts about on the lens rim: centre 0.39 plus 0.25 * 0.71 along the diagonal
        // is near 0.57.
        icon.line({0.56, 0.56}, {0.86, 0.86});
        break;
    case Glyph::Clear:
        icon.line({0.25, 0.25}, {0.75, 0.75});
        icon.line({0.75, 0.25}, {0.25, 0.75});
        break;
    case Glyph::Calendar:
        icon.roundedRect(0.14, 0.2, 0.72, 0.66, 0.08);
        icon.line({0.14, 0.4}, {0.86, 0.4});
        icon.line({0.34, 0.1}, {0.34, 0.28});
        icon.line({0.66, 0.1}, {0.66, 0.28});
        break;
    case Glyph::Person:
        icon.ellipse(0.34, 0.12, 0.32, 0.32);
        icon.arc(0.18, 0.52, 0.64, 0.6, 0, 180);
        break;
    case Glyph::Chevron:
        icon.polyline({{0.38, 0.22}, {0.64, 0.5}, {0.38, 0.78}});
        break;
    case Glyph::Print:
        icon.rect(0.28, 0.1, 0.44, 0.24);
        icon.roundedRect(0.1, 0.34, 0.8, 0.36, 0.06);
        icon.rect(0.28, 0.58, 0.44, 0.3);
        break;
    case Glyph::Share:
        icon.ellipse(0.64, 0.1, 0.22, 0.22);
        icon.ellipse(0.14, 0.39, 0.22, 0.22);
        icon.ellipse(0.64, 0.68, 0.22, 0.22);
        // The two links mirror each other about y = 0.5: 0.45 and 0.26 against 0.55 and 0.74.
        icon.line({0.34, 0.45}, {0.66, 0.26});
        icon.line({0.34, 0.55}, {0.66, 0.74});
        break;
    case Glyph::Eye: {
        // The curves go straight to the underlying painter, so each point has to be mapped with
        // at() first. A quadratic curve reaches only halfway to its control point, so the lids
        // peak at y 0.29 and 0.71, leaving room for the pupil between 0.38 and 0.62.
        QPainterPath eye;
        eye.moveTo(icon.at(0.08, 0.5));
        eye.quadTo(icon.at(0.5, 0.08), icon.at(0.92, 0.5));
        eye.quadTo(icon.at(0.5, 0.92), icon.at(0.08, 0.5));
        icon.painter().drawPath(eye);
        icon.ellipse(0.38, 0.38, 0.24, 0.24);
        break;
    }
    // Both names share one drawing; a change here alters both.
    case Glyph::Analytics:
    case Glyph::Chart:
        icon.line({0.12, 0.88}, {0.88, 0.88});
        icon.line({0.24, 0.88}, {0.24, 0.6});
        icon.line({0.44, 0.88}, {0.44, 0.44});
        icon.line({0.64, 0.88}, {0.64, 0.3});
        icon.line({0.84, 0.88}, {0.84, 0.14});
        break;
    case Glyph::Money:
        icon.roundedRect(0.08, 0.26, 0.84, 0.48, 0.06);
        icon.ellipse(0.4, 0.38, 0.2, 0.24);
        break;
    case Glyph::Wallet:
        icon.roundedRect(0.1, 0.22, 0.8, 0.6, 0.08);
        // The clasp ends at 0.58 + 0.32 = 0.9, flush with the wallet's right edge.
        icon.rect(0.58, 0.42, 0.32, 0.2);
        break;
    case Glyph::Receipt:
        // The torn lower edge alternates between y 0.9 and 0.82.
        icon.outline({{0.22, 0.1}, {0.78, 0.1}, {0.78, 0.9}, {0.64, 0.82}, {0.5, 0.9}, {0.36, 0.82}, {0.22, 0.9}});
        for (double y : {0.3, 0.46, 0.62})
            icon.line({0.34, y}, {0.66, y});
        break;
    case Glyph::Box:
        icon.rect(0.14, 0.3, 0.72, 0.58);
        // The lid starts and ends on the upper corners of the box, x 0.14 and 0.86.
        icon.polyline({{0.14, 0.3}, {0.3, 0.12}, {0.7, 0.12}, {0.86, 0.3}});
        icon.line({0.5, 0.3}, {0.5, 0.55});
        break;
    case Glyph::Ledger:
        icon.roundedRect(0.18, 0.1, 0.64, 0.8, 0.06);
        icon.line({0.32, 0.1}, {0.32, 0.9});
        for (double y : {0.34, 0.5})
            icon.line({0.44, y}, {0.7, y});
        break;
    case Glyph::Star: {
        QList<QPointF> points;
        // Ten corners 36 degrees apart, even ones on the outer radius and odd ones on the inner.
        // The first angle points straight up, so corner 0 is at (0.5, 0.52 - 0.42 = 0.1) and
        // corner 1 at about (0.61, 0.37).
        for (int i = 0; i < 10; ++i) {
            const double angle = -M_PI / 2 + i * M_PI / 5;
            const double radius = i % 2 == 0 ? 0.42 : 0.18;
            points.append(QPointF(0.5 + radius * std::cos(angle), 0.52 + radius * std::sin(angle)));
        }
        icon.outline(points);
        break;
    }
    case Glyph::Warning:
        icon.outline({{0.5, 0.1}, {0.92, 0.86}, {0.08, 0.86}});
        icon.line({0.5, 0.38}, {0.5, 0.6});
        icon.point({0.5, 0.74});
        break;
    case Glyph::People:
        icon.ellipse(0.18, 0.16, 0.26, 0.26);
        icon.ellipse(0.56, 0.16, 0.26, 0.26);
        icon.arc(0.06, 0.5, 0.5, 0.5, 0, 180);
        icon.arc(0.44, 0.5, 0.5, 0.5, 0, 180);
        break;
    case Glyph::Download:
        icon.line({0.5, 0.12}, {0.5, 0.62});
        // The arrow's tip at 0.64 stays just above the tray's sides, which begin at 0.66.
        icon.line({0.3, 0.44}, {0.5, 0.64});
        icon.line({0.7, 0.44}, {0.5, 0.64});
        icon.line({0.16, 0.66}, {0.16, 0.86});
        icon.line({0.16, 0.86}, {0.84, 0.86});
        icon.line({0.84, 0.86}, {0.84, 0.66});
        break;
    case Glyph::ArrowDown:
        icon.line({0.5, 0.14}, {0.5, 0.84});
        icon.line({0.24, 0.58}, {0.5, 0.84});
        icon.line({0.76, 0.58}, {0.5, 0.84});
        break;
    // ArrowDown mirrored about y = 0.5, so 0.84 becomes 0.16 and 0.58 becomes 0.42; change the two
    // together.
    case Glyph::ArrowUp:
        icon.line({0.5, 0.86}, {0.5, 0.16});
        icon.line({0.24, 0.42}, {0.5, 0.16});
        icon.line({0.76, 0.42}, {0.5, 0.16});
        break;
    }
}

} // namespace

void paint(QPainter& p, const QRectF& r, Glyph glyph, const QColor& color)
{
    // Lines a twelfth of the glyph's side, a pixel at the least.
    const qreal side = qMin(r.width(), r.height());
    ui::LineIconPainter icon(p, r, 1, ui::lineIconPen(color, qMax(1.0, side / 12)), ui::GridFit::PlacePoints);
    draw(icon, glyph);
}

QPixmap pixmap(Glyph glyph, int size, const QColor& color)
{
    // Without an application object there is no ratio to ask for, and 1 is used.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap image = ui::iconCanvas(size, ratio);
    QPainter painter(&image);
    paint(painter, QRectF(0, 0, size, size), glyph, color);
    return image;
}

QIcon icon(Glyph glyph, int size, const QColor& color)
{
    // The icon holds this one pixmap in a fixed colour, so a change of colour needs a new icon.
    return QIcon(pixmap(glyph, size, color));
}

} // namespace orvella::report_glyphs
