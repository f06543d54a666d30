/*
 * Turns a URL into an image element by checking the address, awaiting the download and decoding
 * the body; the first step that fails throws.
 */
#include "printing/logic/engine/thermer_image.h"

#include "printing/logic/engine/image_downloader.h"
#include "printing/logic/engine/thermer_error.h"

#include <QUrl>

namespace orvella::printing {

// The url is taken by value because it is still needed after co_await; downloader is only
// referenced and must outlive the task.
QCoro::Task<std::shared_ptr<const ThermerImage>> ThermerImage::network(ImageDownloader& downloader, QString url,
                                                                       double height, double width)
{
    const QUrl address(url);
    if (!address.isValid() || address.isRelative())
        throw ThermerError(QStringLiteral("Failed to load image from ") + url);
    const ImageDownload download = co_await downloader.get(address);
    if (download.statusCode != 200)
        throw ThermerError(QStringLiteral("Failed to load image from ") + url);
    // The codec recognises the format by the content, whatever the address or headers say.
    QImage image = QImage::fromData(download.body);
    if (image.isNull())
        throw ThermerError(QStringLiteral("Failed to decode image from ") + url);
    // The constructor takes width first, the reverse of this function's parameters.
    auto element = std::make_shared<const ThermerImage>(std::move(image), width, height);
    co_return element;
}

} // namespace orvella::printing
