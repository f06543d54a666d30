#pragma once

#include <QColor>
#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QRawFont>

#include <vector>

namespace orvella::pdf {

class LatinShaper;
struct ShapedLine;

// Glyph runs gathered from many texts (the cells of a table) and drawn together: the PDF writer
// then writes them in one text object instead of one a cell. They go out in the order they were
// added (a table's cells row by row, each line in reading order), so readers take the text in
// that order; texts next to each other in one font and colour share a run. Every glyph keeps its
// place.
class GlyphBatch final {
public:
    void add(const QGlyphRun& run, QPointF origin, const QColor& color);
    // A line's runs (in reading order, with the texts of the runs that need them).
    void add(const ShapedLine& line, QPointF origin, const QColor& color);
    // text shaped by shaper straight into the batch, its line's top-left corner at origin, in
    // font: the glyphs and places shaper.shapedLine(text, font) gives, without a run between.
    void add(const LatinShaper& shaper, QStringView text, QPointF origin, const QRawFont& font, const QColor& color);
    // Draws what was gathered and empties it.
    void draw(QPainter& painter);

private:
    struct Group {
        QRawFont font;
        QColor color;
        QList<quint32> glyphs;
        QList<QPointF> positions;
        // The characters of this group and the next textRuns - 1 ones (see GlyphPiece); such
        // groups take nothing more in.
        QString text;
        int textRuns = 0;
        bool closed = false;
    };
    // The last group when it is of font and colour and still open, else a new one.
    Group& groupFor(const QRawFont& font, const QColor& color);

    std::vector<Group> m_groups;
};

} // namespace orvella::pdf
