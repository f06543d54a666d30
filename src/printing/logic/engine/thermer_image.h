#pragma once

#include "printing/logic/engine/thermer_widget.h"

#include <QCoroTask>
#include <QImage>

#include <memory>

namespace orvella::printing {

class ImageDownloader;

// A bitmap drawn scaled into a box of width x height px, whatever its own size.
class ThermerImage final : public ThermerWidget
{
public:
    ThermerImage(QImage image, double width, double height)
        : m_image(std::move(image))
        , m_width(width)
        , m_height(height)
    {
    }

    // Downloads and decodes the picture at url (a plain GET through downloader). Fails with
    // "Failed to load image from <url>" on a status other than 200, "Failed to decode image
    // from <url>" when the body is no picture, or the downloader's own error.
    static QCoro::Task<std::shared_ptr<const ThermerImage>> network(ImageDownloader& downloader, QString url,
                                                                    double height, double width);

    const QImage& image() const { return m_image; }
    double width() const { return m_width; }
    double height() const { return m_height; }

    QString typeName() const override { return QStringLiteral("ThermerImage"); }

private:
    const QImage m_image;
    const double m_width;
    const double m_height;
};

} // namespace orvella::printing
