/*
 * Loads a picture from a file, a resource or the network and paints it, or a placeholder while
 * there is none. The constructor classifies the source once; files and resources are read on the
 * spot, while a network picture comes in through a callback. Both ways end in setImage, which
 * stores the picture, repaints and reports the outcome. Painting looks only at whether the image
 * is null, so loading and failure look alike.
 */
#include "core/widgets/universal_image.h"

#include "core/widgets/picture_url.h"
#include "core/widgets/widget_colors.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

namespace orvella {

namespace {

QImage readPicture(const QString& path, QSize size)
{
    // A vector drawing is rasterised at the requested size; render stretches it over the whole
    // image, whatever its own proportions.
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer svg(path);
        if (!svg.isValid())
            return {};
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has uninitialised pixels, so it is cleared before anything is painted on
        // it.
        image.fill(Qt::transparent);
        QPainter p(&image);
        svg.render(&p);
        return image;
    }
    QImageReader reader(path);
    // Applies the orientation stored in the file, so that a photo taken sideways appears upright.
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace

UniversalImage::UniversalImage(const QString& source, QSize size, Qt::AspectRatioMode fit,
                               QNetworkAccessManager* network, QWidget* parent)
    : QWidget(parent), _size(size), _fit(fit)
{
    setObjectName(QStringLiteral("universalImage"));
    setFixedSize(size);
    switch (sourceKind(source)) {
    case Source::Placeholder:
        break;
    case Source::Network:
        _loading = true;
        fetchPicture(network, QUrl(source), this, [this](const QImage& image) {
            _loading = false;
            setImage(image);
        });
        break;
    case Source::File:
        // This emits loaded inside the constructor, before a caller can connect to it; for files
        // and resources the result is read from isShowingPlaceholder.
        setImage(readPicture(source, size));
        break;
    case Source::Asset:
        setImage(readPicture(source.startsWith(QLatin1Char(':')) ? source
                                                                 : QStringLiteral(":/") + source,
                             size));
        break;
    }
}

UniversalImage::Source UniversalImage::sourceKind(const QString& source)
{
    if (source.isEmpty())
        return Source::Placeholder;
    if (source.startsWith(QLatin1String("http")))
        return Source::Network;
    if (source.startsWith(QLatin1Char('/')))
        return Source::File;
    return Source::Asset;
}

void UniversalImage::setImage(const QImage& image)
{
    _image = image;
    update();
    Q_EMIT loaded(!image.isNull());
}

void UniversalImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (_image.isNull()) {
        // The placeholder: a 120 x 120 box with a crossed-out picture icon of 40.
        const QRectF box(0, 0, 120, 120);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(widget_colors::kIconGrey, 2.5));
        const QRectF icon(box.center().x() - 20, box.center().y() - 20, 40, 40);
        painter.drawRoundedRect(icon.adjusted(4, 6, -4, -6), 3, 3);
        painter.drawLine(icon.topLeft() + QPointF(4, 4), icon.bottomRight() - QPointF(4, 4));
        return;
    }
    // With KeepAspectRatio a 200 x 100 picture in a 120 x 120 widget is shown at 120 x 60, 30 from
    // the top. With KeepAspectRatioByExpanding it becomes 240 x 120 at x = -60, and the clip below
    // cuts the overhang.
    const QSize shown = _image.size().scaled(size(), _fit);
    const QRect target((width() - shown.width()) / 2, (height() - shown.height()) / 2,
                       shown.width(), shown.height());
    painter.setClipRect(rect());
    painter.drawImage(target, _image);
}

} // namespace orvella
