#pragma once

#include <QByteArray>
#include <QPaintDevice>
#include <QPointF>
#include <QString>

#include <memory>

class QGlyphRun;
class QImage;
class QPainter;
class QRectF;
class QTextLayout;

namespace orvella::pdf {

class PageStreamEngine;

// A PDF file written by the documents' own page-stream writer. QPainter paints on it as on
// QPdfWriter, a page after another, at 72 dpi with the origin at the page's top-left corner.
// What it does faster: a text run goes to the page as one text object with the exact place of
// each glyph (not an operator a glyph), the fonts are embedded as subsets of their own outlines,
// and pages are compressed with a quick zlib setting.
//
// It writes what the documents draw: rectangles, lines, paths and ellipses in solid colours
// and linear or radial gradients (shadings), pictures (a JPEG as its own bytes, see
// drawJpegImage), clips, and glyph runs of TrueType and CFF faces (each embedded as a subset of
// its own kind, see FontSubset). A face it cannot embed (outlines of neither kind, a face whose
// licence forbids embedding, or one HarfBuzz cannot cut a subset of) makes it fail; the
// document is then written with QPdfWriter instead (see ok()).
class PageStreamWriter final : public QPaintDevice
{
public:
    PageStreamWriter();
    ~PageStreamWriter() override;
    PageStreamWriter(const PageStreamWriter&) = delete;
    PageStreamWriter& operator=(const PageStreamWriter&) = delete;

    void setTitle(const QString& title);
    void setCreator(const QString& creator);
    // The size of the first page, in points; before QPainter::begin.
    void setPageSize(double width, double height);
    // Ends the page being painted and starts one of the given size.
    void newPage(double width, double height);
    // False once something was met that this writer cannot write; what it wrote then is no
    // document.
    bool ok() const;
    // The finished file, after QPainter::end; empty, and ok() false, when a face's subset
    // cannot be made.
    QByteArray takeFile();

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::unique_ptr<PageStreamEngine> m_engine;
};

// True when painter paints on a PageStreamWriter.
bool paintsPageStream(const QPainter& painter);

// Draws run at origin with the painter's pen, as QPainter::drawGlyphRun does. On a
// PageStreamWriter the glyphs go to the page as one text object.
void drawGlyphRun(QPainter& painter, QPointF origin, const QGlyphRun& run);

// Draws image, decoded from the JPEG file jpeg, into target showing its part source, as
// QPainter::drawImage does. On a PageStreamWriter the file keeps the JPEG's own bytes when a
// reader takes them as they are (8 bits, grey or colour, the image's size).
void drawJpegImage(QPainter& painter, const QRectF& target, const QImage& image, const QRectF& source,
                   const QByteArray& jpeg);

// Draws lines [first, last] of a laid-out text at origin, as QTextLine::draw does, through
// drawGlyphRun: each format range in its own colour (its foreground), else the pen's.
void drawLayoutLines(QPainter& painter, const QTextLayout& layout, QPointF origin, int first, int last);

} // namespace orvella::pdf
