/*
 * Shows an SVG file centred in its widget at the design's aspect ratio. The design size serves as
 * size hint, as upper limit and as the source of the ratio, so layout and painting agree on the
 * picture's shape.
 */
#include "core/widgets/svg_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <algorithm>

namespace orvella {

SvgPicture::SvgPicture(const QString& file, QSize designSize, QWidget* parent)
    : QWidget(parent), _renderer(new QSvgRenderer(file, this)), _design(designSize)
{
    _renderer->setAspectRatioMode(Qt::KeepAspectRatio);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setMaximumSize(designSize);
}

void SvgPicture::setCornerRadius(qreal radius)
{
    _radius = radius;
    update();
}

bool SvgPicture::isValid() const
{
    return _renderer->isValid();
}

int SvgPicture::heightForWidth(int width) const
{
    // Guards the division below against an empty design size.
    if (_design.width() <= 0)
        return _design.height();
    // Multiplies before dividing to keep integer precision. For a 400 x 300 design, width 200
    // gives 150, while width 800 would give 600 and is held to 300.
    return std::min(_design.height(), width * _design.height() / _design.width());
}

void SvgPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF box = QSizeF(_design).scaled(size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - box.width()) / 2, (height() - box.height()) / 2), box);
    // The clip follows the picture's rectangle rather than the widget's, so the corners stay round
    // on the picture when there is spare room beside it.
    if (_radius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(target, _radius, _radius);
        painter.setClipPath(clip);
    }
    _renderer->render(&painter, target);
}

} // namespace orvella
