/*
 * Picks the element for a header picture from the kind of value given. universalImage hands the
 * value to build, which sends image data through picture; a source without a drawable size, or a
 * std::exception on the way, ends as a grey oval of the requested size instead of stopping the
 * document.
 */
#include "core/documents/pdf/universal_image.h"

#include "core/documents/pdf/box.h"
#include "core/documents/pdf/image.h"
#include "core/documents/pdf/sized_box.h"
#include "core/documents/pdf/text.h"

#include <exception>

namespace orvella::pdf {

namespace {

WidgetPtr greyOval(const QString& text, double width, double height)
{
    BoxStyle style;
    style.width = width;
    style.height = height;
    style.padding = EdgeInsets::all(8);
    style.fill = QColor::fromRgba(0xFFEEEEEE);
    style.shape = BoxShape::Ellipse;
    style.alignment = Alignment::center();
    return make<Box>(style, make<Text>(text, TextStyle {}, TextAlign::Center));
}

WidgetPtr picture(const ImageSource& source, BoxFit fit, double width, double height)
{
    if (source.isNull() || source.naturalSize().isEmpty())
        return greyOval(QStringLiteral("Invalid Image"), width, height);
    return make<Image>(source, width, height, fit);
}

WidgetPtr build(const ImageValue& value, double width, double height)
{
    if (const auto* bytes = std::get_if<QByteArray>(&value))
        return picture(ImageSource::fromBytes(*bytes), BoxFit::Cover, width, height);
    if (const auto* text = std::get_if<QString>(&value)) {
        // Tested before "base64", since an SVG can embed a Base64 image and would otherwise be
        // decoded as one.
        if (text->trimmed().startsWith(QLatin1String("<svg")))
            return picture(ImageSource::fromSvg(*text), BoxFit::Contain, width, height);
        if (text->contains(QLatin1String("base64"))) {
            const auto decoded = ImageSource::decodeBase64(*text);
            // Text that fails to decode ends here as an empty box; text that decodes to bytes
            // without a drawable size gets the oval from picture instead.
            if (!decoded)
                return make<SizedBox>(width, height);
            return picture(ImageSource::fromBytes(*decoded), BoxFit::Cover, width, height);
        }
        return greyOval(QStringLiteral("No Image"), width, height);
    }
    return make<SizedBox>(width, height);
}

} // namespace

WidgetPtr universalImage(const ImageValue& value, double width, double height)
{
    try {
        return build(value, width, height);
    } catch (const std::exception&) {
        return greyOval(QStringLiteral("Invalid Image"), width, height);
    }
}

} // namespace orvella::pdf
