/*
 * Renders the source widget to a pixmap and paints that through the stored transform and opacity;
 * both setters store their value and ask for a repaint.
 */
#include "core/widgets/tilt_effect.h"

#include <QPainter>

namespace orvella {

TiltEffect::TiltEffect(QObject* parent) : QGraphicsEffect(parent) {}

void TiltEffect::setTransform(QTransform transform)
{
    _transform = transform;
    update();
}

void TiltEffect::setOpacity(qreal opacity)
{
    _opacity = opacity;
    update();
}

void TiltEffect::draw(QPainter* painter)
{
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset);
    painter->save();
    // Multiplied rather than replaced, so an opacity already on the painter still counts.
    painter->setOpacity(painter->opacity() * _opacity);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::Antialiasing);
    // Combined with the painter's own transform; replacing that would lose the widget's position.
    painter->setTransform(_transform, true);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}

} // namespace orvella
