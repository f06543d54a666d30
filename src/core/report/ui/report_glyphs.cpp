#include "core/report/ui/report_glyphs.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <cmath>

namespace orvella::report_glyphs {

void paint(QPainter& p, const QRectF& r, Glyph glyph, const QColor& color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double s = qMin(r.width(), r.height());
    const QPointF o(r.center().x() - s / 2, r.center().y() - s / 2);
    auto at = [&](double x, double y) { return o + QPointF(x * s, y * s); };
    auto box = [&](double x, double y, double w, double h) { return QRectF(at(x, y), QSizeF(w * s, h * s)); };
    QPen pen(color, qMax(1.0, s / 12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case Glyph::Pdf: {
        QPainterPath page;
        page.moveTo(at(0.22, 0.08));
        page.lineTo(at(0.6, 0.08));
        page.lineTo(at(0.8, 0.28));
        page.lineTo(at(0.8, 0.92));
        page.lineTo(at(0.22, 0.92));
        page.closeSubpath();
        p.drawPath(page);
        p.drawPolyline(QList<QPointF>{at(0.6, 0.08), at(0.6, 0.28), at(0.8, 0.28)});
        for (double y : {0.46, 0.6, 0.74})
            p.drawLine(at(0.34, y), at(0.68, y));
        break;
    }
    case Glyph::Sheet:
        p.drawRoundedRect(box(0.12, 0.14, 0.76, 0.72), s * 0.06, s * 0.06);
        p.drawLine(at(0.12, 0.38), at(0.88, 0.38));
        p.drawLine(at(0.12, 0.62), at(0.88, 0.62));
        p.drawLine(at(0.4, 0.14), at(0.4, 0.86));
        break;
    case Glyph::Search:
        p.drawEllipse(box(0.14, 0.14, 0.5, 0.5));
        p.drawLine(at(0.56, 0.56), at(0.86, 0.86));
        break;
    case Glyph::Clear:
        p.drawLine(at(0.25, 0.25), at(0.75, 0.75));
        p.drawLine(at(0.75, 0.25), at(0.25, 0.75));
        break;
    case Glyph::Calendar:
        p.drawRoundedRect(box(0.14, 0.2, 0.72, 0.66), s * 0.08, s * 0.08);
        p.drawLine(at(0.14, 0.4), at(0.86, 0.4));
        p.drawLine(at(0.34, 0.1), at(0.34, 0.28));
        p.drawLine(at(0.66, 0.1), at(0.66, 0.28));
        break;
    case Glyph::Person:
        p.drawEllipse(box(0.34, 0.12, 0.32, 0.32));
        p.drawArc(box(0.18, 0.52, 0.64, 0.6), 0, 180 * 16);
        break;
    case Glyph::Chevron:
        p.drawPolyline(QList<QPointF>{at(0.38, 0.22), at(0.64, 0.5), at(0.38, 0.78)});
        break;
    case Glyph::Print:
        p.drawRect(box(0.28, 0.1, 0.44, 0.24));
        p.drawRoundedRect(box(0.1, 0.34, 0.8, 0.36), s * 0.06, s * 0.06);
        p.drawRect(box(0.28, 0.58, 0.44, 0.3));
        break;
    case Glyph::Share:
        p.drawEllipse(box(0.64, 0.1, 0.22, 0.22));
        p.drawEllipse(box(0.14, 0.39, 0.22, 0.22));
        p.drawEllipse(box(0.64, 0.68, 0.22, 0.22));
        p.drawLine(at(0.34, 0.45), at(0.66, 0.26));
        p.drawLine(at(0.34, 0.55), at(0.66, 0.74));
        break;
    case Glyph::Eye: {
        QPainterPath eye;
        eye.moveTo(at(0.08, 0.5));
        eye.quadTo(at(0.5, 0.08), at(0.92, 0.5));
        eye.quadTo(at(0.5, 0.92), at(0.08, 0.5));
        p.drawPath(eye);
        p.drawEllipse(box(0.38, 0.38, 0.24, 0.24));
        break;
    }
    case Glyph::Analytics:
    case Glyph::Chart:
        p.drawLine(at(0.12, 0.88), at(0.88, 0.88));
        p.drawLine(at(0.24, 0.88), at(0.24, 0.6));
        p.drawLine(at(0.44, 0.88), at(0.44, 0.44));
        p.drawLine(at(0.64, 0.88), at(0.64, 0.3));
        p.drawLine(at(0.84, 0.88), at(0.84, 0.14));
        break;
    case Glyph::Money:
        p.drawRoundedRect(box(0.08, 0.26, 0.84, 0.48), s * 0.06, s * 0.06);
        p.drawEllipse(box(0.4, 0.38, 0.2, 0.24));
        break;
    case Glyph::Wallet:
        p.drawRoundedRect(box(0.1, 0.22, 0.8, 0.6), s * 0.08, s * 0.08);
        p.drawRect(box(0.58, 0.42, 0.32, 0.2));
        break;
    case Glyph::Receipt: {
        QPainterPath paper;
        paper.moveTo(at(0.22, 0.1));
        paper.lineTo(at(0.78, 0.1));
        paper.lineTo(at(0.78, 0.9));
        paper.lineTo(at(0.64, 0.82));
        paper.lineTo(at(0.5, 0.9));
        paper.lineTo(at(0.36, 0.82));
        paper.lineTo(at(0.22, 0.9));
        paper.closeSubpath();
        p.drawPath(paper);
        for (double y : {0.3, 0.46, 0.62})
            p.drawLine(at(0.34, y), at(0.66, y));
        break;
    }
    case Glyph::Box:
        p.drawRect(box(0.14, 0.3, 0.72, 0.58));
        p.drawPolyline(QList<QPointF>{at(0.14, 0.3), at(0.3, 0.12), at(0.7, 0.12), at(0.86, 0.3)});
        p.drawLine(at(0.5, 0.3), at(0.5, 0.55));
        break;
    case Glyph::Ledger:
        p.drawRoundedRect(box(0.18, 0.1, 0.64, 0.8), s * 0.06, s * 0.06);
        p.drawLine(at(0.32, 0.1), at(0.32, 0.9));
        for (double y : {0.34, 0.5})
            p.drawLine(at(0.44, y), at(0.7, y));
        break;
    case Glyph::Star: {
        QPainterPath star;
        for (int i = 0; i < 10; ++i) {
            const double angle = -M_PI / 2 + i * M_PI / 5;
            const double radius = i % 2 == 0 ? 0.42 : 0.18;
            const QPointF point = at(0.5 + radius * std::cos(angle), 0.52 + radius * std::sin(angle));
            i == 0 ? star.moveTo(point) : star.lineTo(point);
        }
        star.closeSubpath();
        p.drawPath(star);
        break;
    }
    case Glyph::Warning: {
        QPainterPath sign;
        sign.moveTo(at(0.5, 0.1));
        sign.lineTo(at(0.92, 0.86));
        sign.lineTo(at(0.08, 0.86));
        sign.closeSubpath();
        p.drawPath(sign);
        p.drawLine(at(0.5, 0.38), at(0.5, 0.6));
        p.drawPoint(at(0.5, 0.74));
        break;
    }
    case Glyph::People:
        p.drawEllipse(box(0.18, 0.16, 0.26, 0.26));
        p.drawEllipse(box(0.56, 0.16, 0.26, 0.26));
        p.drawArc(box(0.06, 0.5, 0.5, 0.5), 0, 180 * 16);
        p.drawArc(box(0.44, 0.5, 0.5, 0.5), 0, 180 * 16);
        break;
    case Glyph::Download:
        p.drawLine(at(0.5, 0.12), at(0.5, 0.62));
        p.drawLine(at(0.3, 0.44), at(0.5, 0.64));
        p.drawLine(at(0.7, 0.44), at(0.5, 0.64));
        p.drawLine(at(0.16, 0.66), at(0.16, 0.86));
        p.drawLine(at(0.16, 0.86), at(0.84, 0.86));
        p.drawLine(at(0.84, 0.86), at(0.84, 0.66));
        break;
    case Glyph::ArrowDown:
        p.drawLine(at(0.5, 0.14), at(0.5, 0.84));
        p.drawLine(at(0.24, 0.58), at(0.5, 0.84));
        p.drawLine(at(0.76, 0.58), at(0.5, 0.84));
        break;
    case Glyph::ArrowUp:
        p.drawLine(at(0.5, 0.86), at(0.5, 0.16));
        p.drawLine(at(0.24, 0.42), at(0.5, 0.16));
        p.drawLine(at(0.76, 0.42), at(0.5, 0.16));
        break;
    }
    p.restore();
}

QPixmap pixmap(Glyph glyph, int size, const QColor& color)
{
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap image(QSize(size, size) * ratio);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, QRectF(0, 0, size, size), glyph, color);
    return image;
}

QIcon icon(Glyph glyph, int size, const QColor& color)
{
    return QIcon(pixmap(glyph, size, color));
}

} // namespace orvella::report_glyphs
