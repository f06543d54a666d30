#include "core/widgets/outline_icon.h"

#include <QPainter>
#include <QSvgRenderer>

namespace orvella {

QPixmap outlineIconPixmap(const QByteArray& outlines, const QColor& color, int size, qreal strokeWidth)
{
    const QByteArray svg = QByteArrayLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" fill="none" stroke=")")
                           + color.name().toLatin1() + QByteArrayLiteral(R"(" stroke-width=")")
                           + QByteArray::number(strokeWidth)
                           + QByteArrayLiteral(R"(" stroke-linecap="round" stroke-linejoin="round">)") + outlines
                           + QByteArrayLiteral("</svg>");
    QSvgRenderer renderer(svg);
    const qreal ratio = 2.0;
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace orvella
