/*
 * Builds complete print jobs from bitmaps, each with its own builder.
 */
#include "printing/logic/escpos/escpos_commands.h"

#include "printing/logic/escpos/esc_pos_builder.h"

namespace orvella::printing::escpos {

QByteArray receiptCommands(const QImage& receipt)
{
    EscPosBuilder builder;
    builder.columnImage(MonoBitmap::fromImage(receipt)).cut();
    return builder.bytes();
}

QByteArray labelPageCommands(const QList<QImage>& pages)
{
    EscPosBuilder builder;
    for (const QImage& page : pages) {
        if (page.isNull())
            continue;
        builder.rasterImage(MonoBitmap::fromImage(page)).feed(2);
    }
    // Outside the loop, so an empty list, or one of null pages only, still gives the line feeds
    // and a cut.
    builder.cut();
    return builder.bytes();
}

} // namespace orvella::printing::escpos
