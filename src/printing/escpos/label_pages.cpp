/*
 * Turns label PDFs into bitmaps for printing. Each page is rendered at the requested resolution
 * and then painted onto white, since the renderer leaves unprinted areas transparent.
 */
#include "printing/escpos/label_pages.h"

#include "printing/engine/thermer_error.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>

#include <cmath>

namespace orvella::printing::escpos {

QList<QImage> rasterizePdfPages(const QByteArray& pdf, double dpi)
{
    QByteArray bytes = pdf;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready)
        throw ThermerError(QStringLiteral("The label document could not be read"));

    QList<QImage> pages;
    for (int page = 0; page < document.pageCount(); ++page) {
        const QSizeF points = document.pagePointSize(page);
        // A point is 1/72 inch, so a page of 288 by 432 points at 203 dpi becomes 812 by 1218
        // pixels.
        const QSize size(int(std::lround(points.width() / 72.0 * dpi)), int(std::lround(points.height() / 72.0 * dpi)));
        const QImage ink = size.isEmpty() ? QImage() : document.render(page, size);
        if (ink.isNull()) {
            // The null image keeps the list in step with the page numbers.
            pages.append(QImage());
            continue;
        }
        QImage paper(ink.size(), QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter painter(&paper);
        painter.drawImage(0, 0, ink);
        painter.end();
        pages.append(paper);
    }
    return pages;
}

} // namespace orvella::printing::escpos
