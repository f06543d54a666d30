/*
 * Paints a round photo with a camera badge and reports clicks and key presses as one signal;
 * choosing a file is left to the listener. A picture comes in by two ways, an asynchronous
 * download and a local file, and both end in the same image, which paintEvent draws. Once a local
 * picture has loaded, the picked flag stays set, so a download that finishes later, or is started
 * later, no longer replaces it.
 */
#include "parties/ui/party_avatar_picker.h"

#include "core/net/api_config.h"
#include "core/net/network_manager.h"
#include "core/ui/style_kit.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/picture_url.h"
#include "parties/ui/party_style.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace orvella::parties {

namespace ps = party_style;

PartyAvatarPicker::PartyAvatarPicker(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("partyAvatarPicker"));
    // The side is 90 + 4 = 94, while the circle runs from 1 to 91, which leaves room for the 2
    // wide focus ring.
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void PartyAvatarPicker::setServerPicture(const QString& image)
{
    if (image.isEmpty())
        return;
    // The download may finish after the form is closed; the guarded pointer is then null and the
    // result is dropped.
    QPointer<PartyAvatarPicker> self(this);
    fetchPicture(threadNetworkManager(), serverPictureUrl(image, APIConfig::domain()), this,
                 [self](const QImage& picture) {
                     // A picture picked meanwhile stays.
                     if (self && !self->m_picked && !picture.isNull()) {
                         self->m_picture = picture;
                         self->update();
                     }
                 });
}

void PartyAvatarPicker::setPickedPicture(const QString& path)
{
    const QImage picture(path);
    // A file that cannot be read as an image changes nothing: the former picture stays, and so
    // does the way open for the server's one.
    if (picture.isNull())
        return;
    m_picture = picture;
    m_picked = true;
    update();
}

void PartyAvatarPicker::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(1, 1, kDiameter, kDiameter);
    QPainterPath clip;
    clip.addEllipse(circle);
    p.fillPath(clip, ui::tint(ui::role::kAccent, 0.08));
    if (!m_picture.isNull()) {
        ps::paintRoundPicture(p, circle, m_picture);
    } else {
        const int icon = 44;
        // Centres the icon: the circle's centre is 1 + 45 = 46, so the 44 wide icon starts at 46 -
        // 22 = 24.
        p.drawPixmap(QPointF(circle.center().x() - icon / 2.0, circle.center().y() - icon / 2.0),
            ps::pixmap(ps::Icon::Person, ui::role::kMuted, icon));
    }
    // The ring is drawn after the picture so that it covers the edge, and before a brush is set,
    // since a brush would fill the circle over the picture.
    p.setPen(QPen(hasFocus() ? ui::role::kAccent : ui::role::kBorder, hasFocus() ? 2 : 1));
    p.drawEllipse(circle);

    // The camera badge.
    const QRectF badge(circle.right() - 28, circle.bottom() - 28, 28, 28);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(ui::role::kAccent);
    p.drawEllipse(badge);
    // The badge is 28 across; 6 off on both sides leaves exactly the 16 of the icon.
    p.drawPixmap(badge.adjusted(6, 6, -6, -6).topLeft(), ps::pixmap(ps::Icon::Camera, Qt::white, 16));
}

void PartyAvatarPicker::mouseReleaseEvent(QMouseEvent* event)
{
    // A widget keeps getting the mouse until the button is let go, so a press dragged off the
    // photo ends outside the rectangle and does not count.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void PartyAvatarPicker::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace orvella::parties
