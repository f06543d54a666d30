/*
 * Reads a PDF held in memory, either to find its widest page in millimetres or to turn its pages
 * into images on white. Both functions load the document anew through LoadedPdf, which throws
 * ThermerError when it cannot be read. PDF sizes are in points, 72 to the inch, and are converted
 * from there.
 */
#include "printing/logic/escpos/label_pages.h"

#include "printing/logic/engine/thermer_error.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>

#include <algorithm>
#include <cmath>

namespace orvella::printing::escpos {

namespace {

// The document, loaded from bytes that live as long as it does.
class LoadedPdf final
{
public:
    explicit LoadedPdf(const QByteArray& pdf)
        : m_bytes(pdf)
        , m_buffer(&m_bytes)
    {
        m_buffer.open(QIODevice::ReadOnly);
        m_document.load(&m_buffer);
        if (m_document.status() != QPdfDocument::Status::Ready)
            throw ThermerError(QStringLiteral("The label document could not be read"));
    }
    QPdfDocument& document() { return m_document; }

private:
    // The order matters: members are destroyed in reverse, so the document goes before the buffer
    // it reads, and the buffer before its bytes.
    QByteArray m_bytes;
    QBuffer m_buffer;
    QPdfDocument m_document;
};

} // namespace

double widestPageMm(const QByteArray& pdf)
{
    LoadedPdf loaded(pdf);
    double widest = 0;
    for (int page = 0; page < loaded.document().pageCount(); ++page)
        widest = std::max(widest, loaded.document().pagePointSize(page).width() * 25.4 / 72.0);
    return widest;
}

QList<QImage> rasterizePdfPages(const QByteArray& pdf, double dpi, std::optional<int> headDots)
{
    LoadedPdf loaded(pdf);
    QPdfDocument& document = loaded.document();

    QList<QImage> pages;
    for (int page = 0; page < document.pageCount(); ++page) {
        const QSizeF points = document.pagePointSize(page);
        QSize size(int(std::lround(points.width() / 72.0 * dpi)), int(std::lround(points.height() / 72.0 * dpi)));
        // A page of 288 x 432 points at 203 dpi is 812 x 1218 dots; a head of 576 dots shrinks it
        // to 576 x 864, keeping its proportions. Narrower pages are not enlarged.
        if (headDots && *headDots > 0 && size.width() > *headDots && points.width() > 0)
            size = QSize(*headDots, int(std::lround(points.height() * *headDots / points.width())));
        // Shapes are drawn without smoothing: a bar covers exactly the dots it lies on, where a
        // smoothed edge would turn grey and print or not by a hair.
        QPdfDocumentRenderOptions options;
        options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::PathAliased);
        const QImage ink = size.isEmpty() ? QImage() : document.render(page, size, options);
        if (ink.isNull()) {
            // A null image holds the place of a page that cannot be drawn, so list positions still
            // match page numbers.
            pages.append(QImage());
            continue;
        }
        // The rendered page can have a transparent background, so it is drawn over white paper.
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
