#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace orvella::printing::escpos {

// A receipt bitmap as the printer takes it: one column bit image in 24-dot bands, then the
// cut (18 + bands x (3 x width + 6) bytes).
QByteArray receiptCommands(const QImage& receipt);

// Label pages: each page a centred raster image followed by ESC d 2 (print and feed two
// lines), then one cut after the last page. A null page is skipped.
QByteArray labelPageCommands(const QList<QImage>& pages);

} // namespace orvella::printing::escpos
