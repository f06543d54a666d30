/*
 * Draws the band across the top of a card and sets the business picture in its middle. The
 * constructor fixes the height and leaves the picture to a layout, so the paint event only has to
 * fill the gradient shape behind it. The corner radius comes from the caller and has to match the
 * card's for the two outlines to meet.
 */
#include "auth/ui/auth_card_header.h"

#include "auth/ui/auth_picture.h"
#include "auth/ui/auth_resources.h"
#include "auth/ui/auth_style.h"
#include "core/ui/layout_kit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace orvella {

AuthCardHeader::AuthCardHeader(qreal cornerRadius, QWidget* parent)
    : QWidget(parent)
    , m_radius(cornerRadius)
{
    setObjectName(QStringLiteral("authCardHeader"));
    setFixedHeight(160);
    auto* layout = ui::column(this, {0, 0, 0, 0});
    auto* picture = new AuthPicture(QString::fromLatin1(auth_resources::kBusinessImage), 100, this);
    layout->addWidget(picture, 0, Qt::AlignCenter);
}

void AuthCardHeader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    QPainterPath shape;
    shape.moveTo(box.left(), box.bottom() + 1);
    shape.lineTo(box.left(), box.top() + m_radius);
    // Qt counts angles counter-clockwise from three o'clock, so 180 with a sweep of -90 runs
    // clockwise from the left edge up to the top edge.
    shape.arcTo(QRectF(box.left(), box.top(), 2 * m_radius, 2 * m_radius), 180, -90);
    shape.lineTo(box.right() + 1 - m_radius, box.top());
    shape.arcTo(QRectF(box.right() + 1 - 2 * m_radius, box.top(), 2 * m_radius, 2 * m_radius), 90, -90);
    shape.lineTo(box.right() + 1, box.bottom() + 1);
    shape.closeSubpath();
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, auth_colors::glowTopLeft);
    fill.setColorAt(1, auth_colors::panelDark);
    p.fillPath(shape, fill);
}

} // namespace orvella
