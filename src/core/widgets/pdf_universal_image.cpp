/*
 * Sorts a loosely typed logo value into a content kind and paints that kind into a box.
 * universalImage decides once and decodes pictures at that point; SVG text is only checked there
 * and is parsed again at each paint.
 */
#include "core/widgets/pdf_universal_image.h"

#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

namespace orvella {

namespace {

// The image format is detected from the bytes; when that fails, empty bytes included, image stays
// null and the caller's kind is set.
UniversalImageContent picture(const QByteArray& bytes, UniversalImageContent::Kind onFailure)
{
    UniversalImageContent content;
    if (content.image.loadFromData(bytes))
        content.kind = UniversalImageContent::Kind::Picture;
    else
        content.kind = onFailure;
    return content;
}

// Checked apart from the decoding because plain fromBase64 skips foreign characters and would make
// bytes out of damaged text. Whitespace at the ends is allowed, inside it is not, and a blank code
// fails.
bool isStrictBase64(const QByteArray& code)
{
    const QByteArray trimmed = code.trimmed();
    if (trimmed.isEmpty())
        return false;
    const auto result = QByteArray::fromBase64Encoding(
        trimmed, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    return result.decodingStatus == QByteArray::Base64DecodingStatus::Ok;
}

} // namespace

QString UniversalImageContent::text() const
{
    switch (kind) {
    case Kind::NoImage:
        return QStringLiteral("No Image");
    case Kind::InvalidImage:
        return QStringLiteral("Invalid Image");
    default:
        return {};
    }
}

void UniversalImageContent::paint(QPainter& painter, const QRectF& box) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    switch (kind) {
    case Kind::Picture: {
        // Covering the box makes the picture overlap it, so the clip is needed: a 400 x 400 image
        // in a 200 x 54.12 box is drawn 200 x 200, with 72.94 cut off above and below.
        painter.setClipRect(box);
        const QSizeF shown = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRectF(box.center() - QPointF(shown.width() / 2, shown.height() / 2), shown),
                          image);
        break;
    }
    case Kind::Svg: {
        QSvgRenderer renderer(svg);
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        renderer.render(&painter, box);
        break;
    }
    case Kind::NoImage:
    case Kind::InvalidImage: {
        const qreal d = std::min(box.width(), box.height());
        const QRectF circle(box.center() - QPointF(d / 2, d / 2), QSizeF(d, d));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xFFEEEEEE));
        painter.drawEllipse(circle);
        painter.setPen(Qt::black);
        QFont f = painter.font();
        // A fifth of the diameter, cut to whole pixels: 54.12 gives 10. The lower limit keeps the
        // size valid in a tiny box.
        f.setPixelSize(std::max(6, static_cast<int>(d / 5)));
        painter.setFont(f);
        painter.drawText(circle.adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, text());
        break;
    }
    case Kind::Empty:
        break;
    }
    painter.restore();
}

UniversalImageContent universalImage(const QVariant& value)
{
    using Kind = UniversalImageContent::Kind;
    if (value.typeId() == QMetaType::QByteArray)
        return picture(value.toByteArray(), Kind::InvalidImage);
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        // Tested before "base64", since an SVG may embed an encoded picture and would otherwise be
        // decoded as one.
        if (text.trimmed().startsWith(QLatin1String("<svg"))) {
            UniversalImageContent content;
            content.svg = text.trimmed().toUtf8();
            content.kind = QSvgRenderer(content.svg).isValid() ? Kind::Svg : Kind::InvalidImage;
            return content;
        }
        if (text.contains(QLatin1String("base64"))) {
            // Without a comma lastIndexOf gives -1, so mid starts at 0 and takes the whole text as
            // the code.
            const QByteArray code = text.mid(text.lastIndexOf(QLatin1Char(',')) + 1).toLatin1();
            if (!isStrictBase64(code))
                return UniversalImageContent{};
            return picture(QByteArray::fromBase64(code.trimmed()), Kind::InvalidImage);
        }
        // An empty string ends here too, unlike a value without a type, which gives the empty box.
        UniversalImageContent content;
        content.kind = Kind::NoImage;
        return content;
    }
    return UniversalImageContent{};
}

} // namespace orvella
