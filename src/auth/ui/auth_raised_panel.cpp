/*
 * Paints a rounded box in two layers, the shadow first so that the gradient covers the part of it
 * under the box. Both layers use one path, which is returned so that callers can draw or clip with
 * exactly the same corners.
 */
#include "auth/ui/auth_raised_panel.h"

#include "auth/ui/auth_style.h"
#include "core/widgets/soft_shadow.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace orvella {

QPainterPath paintRaisedPanel(QPainter& painter, const QRectF& box, qreal radius, const QColor& from, const QColor& to,
                      float shadowOpacity, qreal shadowBlur, QPointF shadowOffset)
{
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    QColor shadow = auth_colors::panelDark;
    shadow.setAlphaF(shadowOpacity);
    paintSoftShadow(painter, shape, BoxShadow{shadow, shadowBlur, 0, shadowOffset});

    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, from);
    fill.setColorAt(1, to);
    painter.fillPath(shape, fill);
    return shape;
}

} // namespace orvella
