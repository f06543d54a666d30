/*
 * Fills the widget with one of two painted looks, clipped to rounded corners when the radius is
 * above zero.
 */
#include "auth/ui/auth_background.h"

#include "auth/ui/auth_bg_painter.h"
#include "auth/ui/auth_style.h"
#include "auth/ui/mesh_painter.h"

#include <QPainter>
#include <QPainterPath>

namespace orvella {

AuthBackground::AuthBackground(QWidget* parent, qreal cornerRadius, Look look)
    : QWidget(parent)
    , m_radius(cornerRadius)
    , m_look(look)
{
    // The attribute promises Qt that every pixel gets painted. Rounded corners leave some
    // untouched, so it must follow the radius here and in setCornerRadius(), or stale pixels could
    // show there.
    setAttribute(Qt::WA_OpaquePaintEvent, cornerRadius <= 0);
}

void AuthBackground::setCornerRadius(qreal radius)
{
    m_radius = radius;
    setAttribute(Qt::WA_OpaquePaintEvent, radius <= 0);
    update();
}

void AuthBackground::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_radius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        p.setClipPath(clip);
    }
    if (m_look == Look::Honeycomb) {
        AuthBgPainter::standard(false).paint(p, size());
    } else {
        p.fillRect(rect(), auth_colors::gradientBottom);
        MeshPainter().paint(p, size());
    }
}

} // namespace orvella
