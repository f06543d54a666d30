#pragma once

#include "core/documents/pdf/widget.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>

class QSvgRenderer;

namespace orvella::pdf {

// Picture data: a raster image (PNG, JPEG, anything Qt reads) or an SVG drawing.
class ImageSource final
{
public:
    ImageSource() = default;

    // Bytes of a PNG or JPEG file, or the text of an SVG (recognised by "<svg" after blanks).
    static ImageSource fromBytes(const QByteArray& bytes);
    static ImageSource fromSvg(const QString& svgText);
    // Base64 data; a "data:…;base64," prefix is skipped (the code after the last ",").
    static ImageSource fromBase64(const QString& data);
    // The bytes of such Base64 data; nothing when it is no valid Base64.
    static std::optional<QByteArray> decodeBase64(const QString& data);

    bool isNull() const { return m_raster.isNull() && !m_svg; }
    bool isSvg() const { return m_svg != nullptr; }
    QSizeF naturalSize() const;
    // Draws the picture into target showing the part source of its natural size.
    void draw(QPainter& painter, const QRectF& target, const QRectF& source) const;

private:
    QImage m_raster;
    // The JPEG file the raster was decoded from, when its pixels are the file's as they are
    // (no turn from its orientation tag): a PDF keeps the file's own bytes.
    QByteArray m_jpeg;
    std::shared_ptr<QSvgRenderer> m_svg;
};

enum class BoxFit { Cover, Contain, Fill };

// A picture of a given size. Cover fills the box and crops what overflows, centred; contain
// shows all of it; fill stretches it. Without a size it takes its natural size in points.
class Image final : public Widget
{
public:
    Image(ImageSource source, std::optional<double> width = std::nullopt, std::optional<double> height = std::nullopt,
          BoxFit fit = BoxFit::Cover);

    void paint(QPainter& painter, QPointF origin) const override;
    double maxIntrinsicWidth(LayoutContext& context) override;

protected:
    QSizeF performLayout(LayoutContext& context, const Constraints& constraints) override;

private:
    ImageSource m_source;
    std::optional<double> m_width;
    std::optional<double> m_height;
    BoxFit m_fit;
};

} // namespace orvella::pdf
