// Reads the first barcode of an image with ZXing and works out where the scan line stands. Neither
// function keeps state. The macro must come before the ZXing header, so that text() gives the
// UTF-8 std::string used below.
#define ZX_USE_UTF8 1
#include "core/widgets/barcode_decoder.h"

#include <ZXing/ReadBarcode.h>

namespace orvella::barcode_decoder {

std::optional<QString> firstCode(const QImage& frame)
{
    if (frame.isNull())
        return std::nullopt;
    const QImage grey = frame.convertToFormat(QImage::Format_Grayscale8);
    // The view only borrows grey's pixels, so grey must outlive the read. QImage pads its rows to
    // 4 bytes (width 101 takes 104), hence the explicit row length.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(),
                                ZXing::ImageFormat::Lum, static_cast<int>(grey.bytesPerLine()));
    const ZXing::Results results = ZXing::ReadBarcodes(view);
    // Only the first code of a frame counts, even when it holds several.
    if (results.empty() || !results.front().isValid())
        return std::nullopt;
    const std::string text = results.front().text();
    if (text.empty())
        return std::nullopt;
    return QString::fromStdString(text);
}

qreal scanLinePosition(qint64 elapsedMs)
{
    // The second modulo brings negative times into 0 to 3999: -500 becomes 3500, which gives t =
    // 0.25 and position 100.
    const qint64 phase = ((elapsedMs % 4000) + 4000) % 4000;
    const qreal t = phase <= 2000 ? phase / 2000.0 : (4000 - phase) / 2000.0;
    return 50 + 200 * t;
}

} // namespace orvella::barcode_decoder
