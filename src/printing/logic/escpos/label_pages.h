#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

#include <optional>

namespace orvella::printing::escpos {

// Every page of a PDF document as a bitmap at dpi dots per inch, on white paper, one page
// after the other; with headDots, a page wider than that many dots is rendered exactly
// headDots wide instead (scaled to the print head). Throws ThermerError when the bytes are no
// readable PDF; a page that cannot be rendered comes back as a null image.
QList<QImage> rasterizePdfPages(const QByteArray& pdf, double dpi = 203, std::optional<int> headDots = std::nullopt);

// The width of the widest page of a PDF document, in millimetres. Throws ThermerError when the
// bytes are no readable PDF.
double widestPageMm(const QByteArray& pdf);

} // namespace orvella::printing::escpos
