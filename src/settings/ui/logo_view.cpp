/*
 * Shows a picture clipped to a circle or rounded box, or an icon while no image is loaded.
 * setPicture loads a picked file at once, or starts a fetch whose answer fills m_image later;
 * paintEvent draws what m_image holds by then.
 */
#include "settings/ui/logo_view.h"

#include "core/net/api_config.h"
#include "core/net/network_manager.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/picture_url.h"
#include "settings/ui/settings_icons.h"
#include "settings/ui/settings_style.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace orvella::settings {

LogoView::LogoView(Shape shape, QSize size, QWidget* parent)
    : QWidget(parent)
    , m_shape(shape)
    , m_size(size)
{
    setFixedSize(size);
}

void LogoView::setPicture(const QString& pickedFile, const QString& storedPath)
{
    m_pickedFile = pickedFile;
    m_storedUrl = pickedFile.isEmpty() ? serverPictureUrl(storedPath, APIConfig::domain()) : QUrl();
    // Clearing first leaves the icon showing until a fetch answers, and also when the file cannot
    // be loaded.
    m_image = QImage();
    if (!m_pickedFile.isEmpty()) {
        m_image.load(m_pickedFile);
    } else if (!m_storedUrl.isEmpty()) {
        QPointer<LogoView> self(this);
        const QUrl url = m_storedUrl;
        fetchPicture(threadNetworkManager(), url, this, [self, url](const QImage& image) {
            // After a change from address A to B, a late answer for A is dropped here.
            if (!self || self->m_storedUrl != url)
                return;
            self->m_image = image;
            self->update();
        });
    }
    update();
}

void LogoView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The border is 1.5 wide and reaches 0.75 outside the path, so the inset keeps it inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath path;
    if (m_shape == Shape::Circle)
        path.addEllipse(box);
    else
        path.addRoundedRect(box, 14, 14);
    painter.fillPath(path, ui::role::kSunken);
    if (!m_image.isNull()) {
        painter.save();
        painter.setClipPath(path);
        // A 180 by 110 view has a 178 by 108 box; a square picture becomes 178 by 178, losing 35
        // above and below.
        const QSizeF scaled = QSizeF(m_image.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(box.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
        painter.drawImage(target, m_image);
        painter.restore();
    } else {
        const int iconSize = qMin(width(), height()) / 3;
        const QPixmap icon
            = settingsIcon(m_shape == Shape::Circle ? QStringLiteral("store") : QStringLiteral("image"),
                ui::role::kMuted, iconSize);
        painter.drawPixmap(
            QPointF(box.center().x() - iconSize / 2.0, box.center().y() - iconSize / 2.0), icon);
    }
    painter.setPen(QPen(ui::role::kBorder, 1.5));
    painter.drawPath(path);
}

} // namespace orvella::settings
