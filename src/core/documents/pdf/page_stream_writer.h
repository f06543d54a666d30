#pragma once

#include "core/documents/pdf/reading_order.h"

#include <QByteArray>
#include <QColor>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPointF>
#include <QString>

#include <memory>
#include <vector>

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
// its own kind, see FontSubset), bold and slanted as the font engine makes a face that has no
// bold or italic of its own. Each face file is embedded once. The glyphs of a face it cannot
// embed (colour bitmaps, Type 1 outlines, a licence that forbids embedding) are drawn as their
// outlines, or as a box where the face has none; the rest of the document is not affected. A
// face HarfBuzz cannot cut a subset of makes it fail; the document is then written with
// QPdfWriter instead (see ok()).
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

// A run of glyphs drawn with others by drawGlyphPieces.
struct GlyphPiece
{
    QGlyphRun run;
    QPointF origin;
    QColor color;
    // The characters that this run and the next textRuns - 1 ones stand for, when their glyphs do
    // not give them back one by one (see GlyphLine); textRuns is 0 for other runs.
    QString text;
    int textRuns = 0;
};

// Draws pieces in the order given, each at its origin in its colour. On a PageStreamWriter they
// go to the page as one text object in that order, which is the order readers take the text in;
// a piece with a text gives that text back.
void drawGlyphPieces(QPainter& painter, const std::vector<GlyphPiece>& pieces);

// Draws the runs of a line (in reading order, with the texts of GlyphLine) at origin with the
// painter's pen.
void drawGlyphLine(QPainter& painter, QPointF origin, const QList<QGlyphRun>& runs, const std::vector<RunText>& texts);

// Draws lines [first, last] of a laid-out text at origin, as QTextLine::draw does, through
// drawGlyphPieces: a line at a time in reading order, each format range in its own colour (its
// foreground), else the pen's.
void drawLayoutLines(QPainter& painter, const QTextLayout& layout, QPointF origin, int first, int last);

} // namespace orvella::pdf
