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

// Glyph runs gathered from many texts (the cells of a table) and drawn as one run per font and
// colour: the PDF writer then starts one text object for all of them instead of one a cell.
// Every glyph keeps its place.
class GlyphBatch final {
public:
    void add(const QGlyphRun& run, QPointF origin, const QColor& color);
    // text shaped by shaper straight into the batch, its line's top-left corner at origin, in
    // font: the glyphs and places shaper.shapedLine(text, font) gives, without a run between.
    void add(const LatinShaper& shaper, QStringView text, QPointF origin, const QRawFont& font, const QColor& color);
    // Draws what was gathered, in the order the fonts and colours first came, and empties it.
    void draw(QPainter& painter);

private:
    struct Group {
        QRawFont font;
        QColor color;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    Group& groupFor(const QRawFont& font, const QColor& color);

    std::vector<Group> m_groups;
};

} // namespace orvella::pdf
