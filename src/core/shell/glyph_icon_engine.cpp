/*
 * Renders a stored SVG afresh for every request, directly through paint() or into a transparent
 * pixmap that paint() fills.
 */
#include "core/shell/glyph_icon_engine.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace orvella {

GlyphIconEngine::GlyphIconEngine(QByteArray svg)
    : m_svg(std::move(svg))
{
}

void GlyphIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State)
{
    QSvgRenderer renderer(m_svg);
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    renderer.render(painter, QRectF(rect));
    painter->restore();
}

QPixmap GlyphIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return scaledPixmap(size, mode, state, 1.0);
}

QPixmap GlyphIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    QPixmap pixmap(size * scale);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), pixmap.size()), mode, state);
    }
    // Set only after drawing, so the painter works in raw pixels: 18 x 18 at scale 2 draws into 36
    // x 36, which then reports 18 x 18. An earlier ratio would enlarge the glyph past the edges.
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

QIconEngine* GlyphIconEngine::clone() const
{
    return new GlyphIconEngine(m_svg);
}

} // namespace orvella
