/*
 * Draws a round picture button with a badge and a caption, and keeps the path of the picture it
 * shows. Setting a path loads the pixmap and asks for a repaint; painting then works from the
 * loaded pixmap alone. Choosing a file is left to whoever listens to the click.
 */
#include "account/ui/logo_picker.h"

#include "account/ui/account_resources.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

namespace orvella {

namespace {
constexpr int kCaptionHeight = 26;
}

LogoPicker::LogoPicker(QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("profileLogo"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    account_resources::ensureLoaded();
}

void LogoPicker::setPicture(const QString& path)
{
    // The path is kept even when the file can't be loaded; the pixmap is then null and the
    // placeholder is drawn.
    m_path = path;
    m_picture = path.isEmpty() ? QPixmap() : QPixmap(path);
    update();
}

QSize LogoPicker::sizeHint() const
{
    // The caption may be wider than the circle: at 130 it gives a width of 138, at 100 the
    // circle's 120 wins. The height is 120 + 26 = 146.
    return {std::max(kDiameter, fontMetrics().horizontalAdvance(QString::fromUtf8(kCaption)) + 8),
            kDiameter + kCaptionHeight};
}

void LogoPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF circle((width() - kDiameter) / 2.0, 0, kDiameter, kDiameter);
    QPainterPath clip;
    clip.addEllipse(circle);
    if (m_picture.isNull()) {
        QSvgRenderer(account_resources::iconPath(QStringLiteral("no_image"))).render(&painter, circle);
    } else {
        painter.save();
        painter.setClipPath(clip);
        // Fills the circle without distortion: a 400 x 200 picture becomes 240 x 120, and the clip
        // cuts 60 off each side.
        const QSize scaled = m_picture.size().scaled(circle.size().toSize(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(circle.center().x() - scaled.width() / 2.0, circle.center().y() - scaled.height() / 2.0,
                            scaled.width(), scaled.height());
        painter.drawPixmap(target, m_picture, m_picture.rect());
        // Lifts the clip, which would otherwise cut the badge where it reaches over the circle's
        // edge.
        painter.restore();
    }
    painter.setPen(QPen(hasFocus() ? QColor(0x00, 0x77, 0xA3) : QColor(0xD6, 0xDC, 0xE0), hasFocus() ? 2 : 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));

    // The camera badge.
    const QRectF badge(circle.right() - 34, circle.bottom() - 34, 32, 32);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(QColor(0x24, 0x36, 0x42));
    painter.drawEllipse(badge);
    QSvgRenderer camera(account_resources::iconPath(QStringLiteral("camera")));
    // The icon is tinted in an image of its own: SourceIn puts white only where the icon has
    // already left pixels. Done straight on the widget, it would recolour the badge and the
    // picture too.
    QImage glyph(18, 18, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    {
        QPainter g(&glyph);
        camera.render(&g);
        g.setCompositionMode(QPainter::CompositionMode_SourceIn);
        g.fillRect(glyph.rect(), Qt::white);
    }
    painter.drawImage(QPointF(badge.center().x() - 9, badge.center().y() - 9), glyph);

    painter.setPen(QColor(0x5B, 0x67, 0x70));
    painter.drawText(QRectF(0, kDiameter + 4, width(), kCaptionHeight - 4), Qt::AlignCenter,
                     QString::fromUtf8(kCaption));
}

} // namespace orvella
