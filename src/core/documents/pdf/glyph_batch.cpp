#include "core/documents/pdf/glyph_batch.h"

namespace orvella::pdf {

void GlyphBatch::add(const QGlyphRun& run, QPointF origin, const QColor& color)
{
    const QRawFont font = run.rawFont();
    Group* group = nullptr;
    for (Group& g : m_groups)
        if (g.color == color && g.font == font) {
            group = &g;
            break;
        }
    if (!group) {
        m_groups.push_back(Group { font, color, {}, {} });
        group = &m_groups.back();
    }
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    group->glyphs.append(glyphs);
    group->positions.reserve(group->positions.size() + positions.size());
    for (const QPointF& p : positions)
        group->positions.append(p + origin);
}

void GlyphBatch::draw(QPainter& painter)
{
    for (Group& g : m_groups) {
        QGlyphRun run;
        run.setRawFont(g.font);
        run.setGlyphIndexes(g.glyphs);
        run.setPositions(g.positions);
        painter.setPen(g.color);
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    m_groups.clear();
}

} // namespace orvella::pdf
