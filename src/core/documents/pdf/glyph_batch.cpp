/*
 * Gathers glyphs into groups of one font and colour, then turns each group into one piece and
 * hands them all to drawGlyphPieces in the order they were added. Positions are shifted by the
 * text's origin while gathering, so the pieces are drawn at offset zero. Runs that carry their own
 * text get closed groups, which later glyphs cannot join.
 */
#include "core/documents/pdf/glyph_batch.h"

#include "core/documents/pdf/latin_shaper.h"
#include "core/documents/pdf/page_stream_writer.h"

namespace orvella::pdf {

GlyphBatch::Group& GlyphBatch::groupFor(const QRawFont& font, const QColor& color)
{
    // Only the last group may be extended, as joining an earlier one would change the drawing
    // order. The returned reference holds only until the next group is pushed.
    if (!m_groups.empty()) {
        Group& last = m_groups.back();
        if (!last.closed && last.color == color && last.font == font)
            return last;
    }
    m_groups.push_back(Group { font, color, {}, {}, {}, 0, false });
    return m_groups.back();
}

namespace {

template<typename Group>
void append(Group& group, const QGlyphRun& run, QPointF origin)
{
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    // The lists grow by appending: reserving the exact size for every text would copy all
    // that the group holds each time.
    group.glyphs.append(glyphs);
    for (const QPointF& p : positions)
        group.positions.append(p + origin);
}

} // namespace

void GlyphBatch::add(const QGlyphRun& run, QPointF origin, const QColor& color)
{
    append(groupFor(run.rawFont(), color), run, origin);
}

void GlyphBatch::add(const ShapedLine& line, QPointF origin, const QColor& color)
{
    if (line.texts.empty()) {
        for (const QGlyphRun& run : line.runs)
            add(run, origin, color);
        return;
    }
    auto text = line.texts.begin();
    // One past the last run of the current text: first 2 and count 3 give 5, so runs 3 and 4 also
    // get closed groups.
    int spanEnd = -1;
    for (int r = 0; r < int(line.runs.size()); ++r) {
        const QGlyphRun& run = line.runs.at(r);
        // The iterator only moves forward, so texts must be sorted by first.
        while (text != line.texts.end() && text->first < r)
            ++text;
        if (text != line.texts.end() && text->first == r && text->count > 0) {
            // The runs of a text go in groups of their own.
            spanEnd = r + text->count;
            m_groups.push_back(Group { run.rawFont(), color, {}, {}, text->text, text->count, true });
            append(m_groups.back(), run, origin);
        } else if (r < spanEnd) {
            // The text sits on the span's first group; one group per run keeps textRuns matching
            // the groups that follow.
            m_groups.push_back(Group { run.rawFont(), color, {}, {}, {}, 0, true });
            append(m_groups.back(), run, origin);
        } else {
            add(run, origin, color);
        }
    }
}

void GlyphBatch::add(const LatinShaper& shaper, QStringView text, QPointF origin, const QRawFont& font,
                     const QColor& color)
{
    Group& group = groupFor(font, color);
    shaper.shape(text, origin, group.glyphs, group.positions);
}

void GlyphBatch::draw(QPainter& painter)
{
    std::vector<GlyphPiece> pieces;
    pieces.reserve(m_groups.size());
    for (Group& g : m_groups) {
        QGlyphRun run;
        run.setRawFont(g.font);
        run.setGlyphIndexes(g.glyphs);
        run.setPositions(g.positions);
        pieces.push_back(GlyphPiece { run, QPointF(0, 0), g.color, std::move(g.text), g.textRuns });
    }
    m_groups.clear();
    drawGlyphPieces(painter, pieces);
}

} // namespace orvella::pdf
