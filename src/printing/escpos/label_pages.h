#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace orvella::printing::escpos {

// Every page of a PDF document as a bitmap at dpi dots per inch, on white paper, one page
// after the other. Throws ThermerError when the bytes are no readable PDF; a page that cannot
// be rendered comes back as a null image.
QList<QImage> rasterizePdfPages(const QByteArray& pdf, double dpi = 203);

} // namespace orvella::printing::escpos
