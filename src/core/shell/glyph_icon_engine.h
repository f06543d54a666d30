#pragma once

#include <QByteArray>
#include <QIconEngine>

namespace orvella {

// Draws an SVG document at whatever size the icon is asked for.
class GlyphIconEngine final : public QIconEngine
{
public:
    explicit GlyphIconEngine(QByteArray svg);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QIconEngine* clone() const override;
    QString key() const override { return QStringLiteral("orvella-glyph"); }

private:
    QByteArray m_svg;
};

} // namespace orvella
