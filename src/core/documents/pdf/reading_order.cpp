#include "core/documents/pdf/reading_order.h"

#include <QTextLine>

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvella::pdf {

namespace {

bool isIndic(QChar c)
{
    return c.unicode() >= 0x0900 && c.unicode() <= 0x0DFF;
}

// Glyph runs of a part of a line: a word with its characters, or the glyphs around such words.
struct Block
{
    QList<QGlyphRun> runs;
    QString text;
};

// A glyph of a block without text, or a whole block with text, where it stands on the line.
struct Item
{
    double x = 0;
    int block = 0;
    int run = -1; // -1: the whole block
    int glyph = 0;
};

QGlyphRun part(const QGlyphRun& run, std::vector<int>& glyphs)
{
    const QList<quint32> indexes = run.glyphIndexes();
    std::sort(glyphs.begin(), glyphs.end());
    if (qsizetype(glyphs.size()) == indexes.size())
        return run;
    const QList<QPointF> positions = run.positions();
    QList<quint32> partIndexes;
    QList<QPointF> partPositions;
    partIndexes.reserve(qsizetype(glyphs.size()));
    partPositions.reserve(qsizetype(glyphs.size()));
    for (const int g : glyphs) {
        partIndexes.append(indexes.at(g));
        partPositions.append(positions.at(g));
    }
    QGlyphRun out;
    out.setRawFont(run.rawFont());
    out.setFlags(run.flags());
    out.setGlyphIndexes(partIndexes);
    out.setPositions(partPositions);
    return out;
}

GlyphLine ordered(const std::vector<Block>& blocks)
{
    std::vector<Item> items;
    for (int b = 0; b < int(blocks.size()); ++b) {
        const Block& block = blocks[std::size_t(b)];
        if (!block.text.isEmpty()) {
            double left = std::numeric_limits<double>::infinity();
            for (const QGlyphRun& run : block.runs)
                for (const QPointF& p : run.positions())
                    left = std::min(left, p.x());
            if (std::isfinite(left))
                items.push_back(Item { left, b, -1, 0 });
            continue;
        }
        for (int r = 0; r < int(block.runs.size()); ++r) {
            const QList<QPointF> positions = block.runs.at(r).positions();
            const qsizetype count = std::min(positions.size(), block.runs.at(r).glyphIndexes().size());
            for (int g = 0; g < int(count); ++g)
                items.push_back(Item { positions.at(g).x(), b, r, g });
        }
    }
    // Glyphs in the same place keep the order they came in: a mark after its base.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.x < b.x; });

    GlyphLine out;
    int block = -1, run = -1;
    std::vector<int> glyphs;
    const auto flush = [&] {
        if (!glyphs.empty())
            out.runs.append(part(blocks[std::size_t(block)].runs.at(run), glyphs));
        glyphs.clear();
        block = run = -1;
    };
    for (const Item& item : items) {
        if (item.run < 0) {
            flush();
            const Block& word = blocks[std::size_t(item.block)];
            const QList<QGlyphRun> runs = word.runs.size() > 1 ? ordered({ Block { word.runs, {} } }).runs : word.runs;
            out.texts.push_back(RunText { int(out.runs.size()), int(runs.size()), word.text });
            out.runs.append(runs);
            continue;
        }
        if (item.block != block || item.run != run) {
            flush();
            block = item.block;
            run = item.run;
        }
        glyphs.push_back(item.glyph);
    }
    flush();
    return out;
}

} // namespace

bool hasIndicText(QStringView text)
{
    return std::any_of(text.begin(), text.end(), isIndic);
}

QList<QGlyphRun> inReadingOrder(const QList<QGlyphRun>& runs)
{
    if (runs.size() <= 1)
        return runs;
    return ordered({ Block { runs, {} } }).runs;
}

GlyphLine glyphLine(const QTextLine& line, QStringView text, int from, int length)
{
    GlyphLine out;
    from = std::max(0, from);
    const int end = std::min(int(text.size()), from + length);
    if (end <= from)
        return out;
    if (!hasIndicText(text.mid(from, end - from))) {
        out.runs = inReadingOrder(line.glyphRuns(from, end - from));
        return out;
    }
    // Each word with a letter of those scripts is shaped on its own; what lies between such
    // words goes as it is.
    std::vector<Block> blocks;
    int plain = from;
    for (int i = from; i < end;) {
        if (text.at(i).isSpace()) {
            ++i;
            continue;
        }
        int wordEnd = i;
        while (wordEnd < end && !text.at(wordEnd).isSpace())
            ++wordEnd;
        // The blanks after a word go with it: a reader then gives them back with its text.
        const bool indic = hasIndicText(text.mid(i, wordEnd - i));
        while (indic && wordEnd < end && text.at(wordEnd).isSpace())
            ++wordEnd;
        if (indic) {
            if (plain < i)
                blocks.push_back(Block { line.glyphRuns(plain, i - plain), {} });
            blocks.push_back(Block { line.glyphRuns(i, wordEnd - i), text.mid(i, wordEnd - i).toString() });
            plain = wordEnd;
        }
        i = wordEnd;
    }
    if (plain < end)
        blocks.push_back(Block { line.glyphRuns(plain, end - plain), {} });
    return ordered(blocks);
}

} // namespace orvella::pdf
