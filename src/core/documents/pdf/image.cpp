#include "core/documents/pdf/image.h"

#include "core/documents/pdf/page_stream_writer.h"

#include <QBuffer>
#include <QImageReader>
#include <QSvgRenderer>

#include <algorithm>

namespace orvella::pdf {

ImageSource ImageSource::fromBytes(const QByteArray& bytes)
{
    const QByteArray head = bytes.left(512).trimmed();
    if (head.startsWith("<svg") || (head.startsWith("<?xml") && bytes.contains("<svg")))
        return fromSvg(QString::fromUtf8(bytes));
    // The pages of one document draw the same bytes again and again (a logo in every page's
    // header): the last picture decoded is kept, so the pages share one image and the PDF holds
    // it once. The key keeps its buffer alive, so a buffer at the same place is the same bytes.
    struct LastDecoded
    {
        QByteArray bytes;
        QImage raster;
        QByteArray jpeg;
    };
    thread_local LastDecoded last;
    ImageSource source;
    if (!last.bytes.isNull() && last.bytes.isSharedWith(bytes)) {
        source.m_raster = last.raster;
        source.m_jpeg = last.jpeg;
        return source;
    }
    source.m_raster.loadFromData(bytes);
    if (!source.m_raster.isNull() && bytes.startsWith("\xFF\xD8\xFF")) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "jpeg");
        if (reader.transformation() == QImageIOHandler::TransformationNone)
            source.m_jpeg = bytes;
    }
    last = { bytes, source.m_raster, source.m_jpeg };
    return source;
}

ImageSource ImageSource::fromSvg(const QString& svgText)
{
    ImageSource source;
    auto renderer = std::make_shared<QSvgRenderer>(svgText.toUtf8());
    if (renderer->isValid())
        source.m_svg = std::move(renderer);
    return source;
}

std::optional<QByteArray> ImageSource::decodeBase64(const QString& data)
{
    const qsizetype comma = data.lastIndexOf(QLatin1Char(','));
    const QString code = (comma >= 0 ? data.mid(comma + 1) : data).trimmed();
    auto decoded = QByteArray::fromBase64Encoding(code.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    return std::move(decoded.decoded);
}

ImageSource ImageSource::fromBase64(const QString& data)
{
    const auto bytes = decodeBase64(data);
    return bytes ? fromBytes(*bytes) : ImageSource {};
}

QSizeF ImageSource::naturalSize() const
{
    if (m_svg) {
        const QRectF box = m_svg->viewBoxF();
        return box.isEmpty() ? QSizeF(m_svg->defaultSize()) : box.size();
    }
    return QSizeF(m_raster.size());
}

void ImageSource::draw(QPainter& painter, const QRectF& target, const QRectF& source) const
{
    if (m_svg) {
        // Scale the whole drawing so that the source part lands on the target, clipped to it.
        const QSizeF natural = naturalSize();
        const double sx = target.width() / source.width();
        const double sy = target.height() / source.height();
        const QRectF whole(target.left() - source.left() * sx, target.top() - source.top() * sy,
                           natural.width() * sx, natural.height() * sy);
        painter.save();
        painter.setClipRect(target, Qt::IntersectClip);
        m_svg->render(&painter, whole);
        painter.restore();
    } else if (!m_raster.isNull()) {
        drawJpegImage(painter, target, m_raster, source, m_jpeg);
    }
}

Image::Image(ImageSource source, std::optional<double> width, std::optional<double> height, BoxFit fit)
    : m_source(std::move(source))
    , m_width(width)
    , m_height(height)
    , m_fit(fit)
{
}

double Image::maxIntrinsicWidth(LayoutContext&)
{
    return m_width.value_or(m_source.naturalSize().width());
}

QSizeF Image::performLayout(LayoutContext&, const Constraints& c)
{
    const QSizeF natural = m_source.naturalSize();
    double w = m_width.value_or(0);
    double h = m_height.value_or(0);
    if (!m_width && !m_height) {
        w = natural.width();
        h = natural.height();
    } else if (!m_height) {
        h = natural.width() > 0 ? w * natural.height() / natural.width() : 0;
    } else if (!m_width) {
        w = natural.height() > 0 ? h * natural.width() / natural.height() : 0;
    }
    return c.constrain({ w, h });
}

void Image::paint(QPainter& painter, QPointF origin) const
{
    const QSizeF natural = m_source.naturalSize();
    if (m_source.isNull() || natural.isEmpty() || size().isEmpty())
        return;
    const QRectF box(origin, size());
    switch (m_fit) {
    case BoxFit::Fill: m_source.draw(painter, box, QRectF(QPointF(0, 0), natural)); break;
    case BoxFit::Cover: {
        // The whole picture, scaled to cover the box and clipped to it: a part of a picture
        // would be a new image on every page, the whole one is stored once.
        const double scale = std::max(box.width() / natural.width(), box.height() / natural.height());
        const QSizeF drawn(natural.width() * scale, natural.height() * scale);
        const QRectF target(box.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
        m_source.draw(painter, target, QRectF(QPointF(0, 0), natural));
        painter.restore();
        break;
    }
    case BoxFit::Contain: {
        const double scale = std::min(box.width() / natural.width(), box.height() / natural.height());
        const QSizeF drawn(natural.width() * scale, natural.height() * scale);
        const QRectF target(origin + QPointF((box.width() - drawn.width()) / 2, (box.height() - drawn.height()) / 2),
                            drawn);
        m_source.draw(painter, target, QRectF(QPointF(0, 0), natural));
        break;
    }
    }
}

} // namespace orvella::pdf
