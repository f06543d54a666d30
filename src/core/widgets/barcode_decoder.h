#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace orvella::barcode_decoder {

// The text of the first code found in `frame` (any format the decoder knows), or nothing
// when the frame holds no readable code or the code has no text.
std::optional<QString> firstCode(const QImage& frame);

// The scan line's top edge in the viewfinder after `elapsedMs`: from 50 down to 250 over two
// seconds and back up over the next two, again and again.
qreal scanLinePosition(qint64 elapsedMs);

} // namespace orvella::barcode_decoder
