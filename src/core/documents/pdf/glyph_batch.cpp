#include "core/documents/pdf/glyph_batch.h"

#include "core/documents/pdf/latin_shaper.h"
#include "core/documents/pdf/page_stream_writer.h"

namespace orvella::pdf {

GlyphBatch::Group& GlyphBatch::groupFor(const QRawFont& font, const QColor& color)
{
    for (Group& g : m_groups)
        if (g.color == color && g.font == font)
            return g;
    m_groups.push_back(Group { font, color, {}, {} });
    return m_groups.back();
}

void GlyphBatch::add(const QGlyphRun& run, QPointF origin, const QColor& color)
{
    Group& group = groupFor(run.rawFont(), color);
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    // The lists grow by appending: reserving the exact size for every text would copy all
    // that the group holds each time.
    group.glyphs.append(glyphs);
    for (const QPointF& p : positions)
        group.positions.append(p + origin);
}

void GlyphBatch::add(const LatinShaper& shaper, QStringView text, QPointF origin, const QRawFont& font,
                     const QColor& color)
{
    Group& group = groupFor(font, color);
    shaper.shape(text, origin, group.glyphs, group.positions);
}

void GlyphBatch::draw(QPainter& painter)
{
    for (Group& g : m_groups) {
        QGlyphRun run;
        run.setRawFont(g.font);
        run.setGlyphIndexes(g.glyphs);
        run.setPositions(g.positions);
        painter.setPen(g.color);
        drawGlyphRun(painter, QPointF(0, 0), run);
    }
    m_groups.clear();
}

} // namespace orvella::pdf
