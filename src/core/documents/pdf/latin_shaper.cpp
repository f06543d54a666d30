/*
 * Shapes text by table lookup instead of a layout per text, with tables read once from
 * QTextLayout. forFont() finds or builds the shaper of a font; build() gives each usable character
 * a slot, and measurePairs() fills one advance table for texts with a Latin letter and one for
 * texts without. Callers must ask canShape() first, because width(), shape() and shapedLine() look
 * up slots and pairs unchecked. Pens are summed as whole 1/64 pt and become points only at the
 * end.
 */
#include "core/documents/pdf/latin_shaper.h"

#include <QHash>
#include <QMutex>
#include <QPaintDevice>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace orvella::pdf {

namespace {

// With 512 characters and pair advances of at most 32767 units, a pen stays below 16.8 million,
// well inside qint32.
constexpr qsizetype kLongestText = 512;
constexpr int kChunk = 256;

// Rounds to the nearest 1/64 pt: 5.25 pt gives 336.
qint32 toUnits(double points)
{
    return qint32(std::lround(points * 64));
}

// The characters the shaper may take: printable Basic Latin, Latin-1 (without the no-break and
// the soft hyphen, which line breaking treats apart) and the common typographic marks.
std::vector<char32_t> candidates()
{
    std::vector<char32_t> list;
    for (char32_t c = 0x20; c <= 0x7E; ++c)
        list.push_back(c);
    for (char32_t c = 0xA1; c <= 0xFF; ++c)
        if (c != 0xAD)
            list.push_back(c);
    // Each of these fits in one UTF-16 unit. The lookups go QChar by QChar, so a character above
    // U+FFFF would never be found.
    for (char32_t c : { 0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x20B9, 0x2122 })
        list.push_back(c);
    return list;
}

} // namespace

// When the layout gives no valid line, the result has no runs and a width and height of 0.
std::shared_ptr<ShapedLine> shapeWithLayout(const QString& text, const QFont& font, QPaintDevice* device)
{
    // The same steps as an unwrapped paragraph of RichText, so the two measure alike.
    QTextLayout layout(text, font, device);
    layout.setCacheEnabled(true); // glyphRuns() then reuses the shaping of the layout
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    auto shaped = std::make_shared<ShapedLine>();
    if (line.isValid()) {
        line.setNumColumns(std::numeric_limits<int>::max() / 4);
        line.setPosition(QPointF(0, 0));
        shaped->width = line.naturalTextWidth();
        shaped->height = line.height();
    }
    layout.endLayout();
    if (line.isValid()) {
        GlyphLine glyphs = glyphLine(line, text, 0, int(text.size()));
        shaped->runs = std::move(glyphs.runs);
        shaped->texts = std::move(glyphs.texts);
    }
    return shaped;
}

// Null means that the font cannot be shaped by table. That answer is cached too, so a failed build
// is not repeated. The lock is held during the build: a second thread asking for the same font
// waits and then finds the finished shaper.
std::shared_ptr<const LatinShaper> LatinShaper::forFont(const QFont& font, QPaintDevice* device)
{
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const LatinShaper>> shapers;
    // The resolution is part of the key because the measured advances and heights depend on it; no
    // device counts as 0.
    const QString key = font.toString() + QLatin1Char('|') + font.families().join(QLatin1Char(',')) + QLatin1Char('|')
        + QString::number(device ? device->logicalDpiY() : 0);
    QMutexLocker lock(&mutex);
    if (const auto found = shapers.constFind(key); found != shapers.constEnd())
        return *found;
    std::shared_ptr<LatinShaper> shaper(new LatinShaper);
    shaper->build(font, device);
    std::shared_ptr<const LatinShaper> built = shaper->m_chars.empty() ? nullptr : std::move(shaper);
    shapers.insert(key, built);
    return built;
}

// Gives -1 for a character without a slot. The Latin-1 table has its entries only once build() has
// got past its reference text; forFont() drops a shaper that did not.
int LatinShaper::slotOf(char32_t c) const
{
    if (c < 0x100)
        return m_slotOfLatin1[c];
    for (const auto& [character, slot] : m_extraSlots)
        if (character == c)
            return slot;
    return -1;
}

void LatinShaper::build(const QFont& font, QPaintDevice* device)
{
    // The digit 0 sets the standard for the other characters: its face, its baseline and its line
    // height.
    const auto reference = shapeWithLayout(QStringLiteral("0"), font, device);
    if (reference->runs.size() != 1 || reference->runs.front().glyphIndexes().size() != 1)
        return;
    m_rawFont = reference->runs.front().rawFont();
    m_ascent = reference->runs.front().positions().front().y();
    m_height = reference->height;
    m_slotOfLatin1.assign(0x100, -1);
    for (const char32_t c : candidates()) {
        const QChar::Script script = QChar::script(c);
        if (script != QChar::Script_Latin && script != QChar::Script_Common)
            continue;
        const QString text = QString::fromUcs4(&c, 1);
        const auto line = shapeWithLayout(text, font, device);
        // Another line height or a second run would make the one m_height and m_rawFont wrong for
        // texts with this character.
        if (line->runs.size() != 1 || line->height != m_height)
            continue;
        const QGlyphRun& run = line->runs.front();
        // Glyph 0 is the missing glyph. The glyph must also start at the line's left edge, since
        // walkPens() starts its pen at 0.
        if (run.rawFont() != m_rawFont || run.glyphIndexes().size() != 1
            || run.positions().front() != QPointF(0, m_ascent) || run.glyphIndexes().front() == 0)
            continue;
        const int slot = int(m_chars.size());
        m_chars.push_back(c);
        m_glyphs.push_back(run.glyphIndexes().front());
        m_endWidth.push_back(toUnits(line->width));
        m_letter.push_back(script == QChar::Script_Latin);
        if (c < 0x100)
            m_slotOfLatin1[c] = qint16(slot);
        else
            m_extraSlots.emplace_back(c, slot);
    }
    // A font without a usable blank is given up; the empty m_chars is what makes forFont() store
    // null.
    if (m_chars.empty() || slotOf(U' ') < 0) {
        m_chars.clear();
        return;
    }
    // The candidates number at most 200, so a table has at most 40000 entries. The pair (a, b) is
    // at a * n + b.
    const std::size_t n = m_chars.size();
    m_pairLatin.assign(n * n, kUnknown);
    m_pairCommon.assign(n * n, kUnknown);
    std::vector<int> all(n);
    std::vector<int> common;
    for (std::size_t s = 0; s < n; ++s) {
        all[s] = int(s);
        if (!m_letter[s])
            common.push_back(int(s));
    }
    // The second pass leaves out the letters, so pairs with a letter stay kUnknown in the common
    // table. They are not needed there: a text with a letter reads the Latin table.
    measurePairs(font, device, all, true);
    measurePairs(font, device, common, false);
}

// Every ordered pair of members once, in a walk through all of them (an Euler circuit of the
// complete graph), shaped in chunks; a chunk whose glyphs are not the characters' own is
// halved until the pairs that change them are found, and those are left to QTextLayout.
void LatinShaper::measurePairs(const QFont& font, QPaintDevice* device, const std::vector<int>& members, bool latin)
{
    const std::size_t m = members.size();
    if (m == 0)
        return;
    // next[v] is the next member to step to from v; a member goes into the walk once its steps are
    // used up. Two members 0 and 1 give 0 0 1 1 0, which holds the pairs 00, 01, 11 and 10: m * m
    // pairs in m * m + 1 places.
    std::vector<std::size_t> next(m, 0);
    std::vector<std::size_t> stack { 0 };
    std::vector<int> walk;
    walk.reserve(m * m + 1);
    while (!stack.empty()) {
        const std::size_t v = stack.back();
        if (next[v] < m) {
            stack.push_back(next[v]++);
        } else {
            walk.push_back(members[v]);
            stack.pop_back();
        }
    }
    std::reverse(walk.begin(), walk.end());
    // The slot of n, which is put before a chunk without letters in the Latin pass. measureChunk()
    // then starts at 1, so the pair of n and the chunk's first character is not recorded.
    int letter = -1;
    for (std::size_t s = 0; s < m_chars.size() && letter < 0; ++s)
        if (m_letter[s] && m_chars[s] == U'n')
            letter = int(s);

    std::vector<std::vector<int>> pending;
    // Neighbouring chunks share one character: the first covers places 0 to 255 of the walk, the
    // second 255 to 510. Without the overlap the pair across each seam would stay unmeasured.
    for (std::size_t start = 0; start + 1 < walk.size(); start += kChunk - 1)
        pending.emplace_back(walk.begin() + std::ptrdiff_t(start),
                             walk.begin() + std::ptrdiff_t(std::min(walk.size(), start + kChunk)));
    while (!pending.empty()) {
        std::vector<int> seq = std::move(pending.back());
        pending.pop_back();
        // A text with a Latin letter is shaped as Latin script, one without as common script.
        const bool prefix = latin && letter >= 0
            && std::none_of(seq.begin(), seq.end(), [&](int s) { return m_letter[std::size_t(s)]; });
        QString chunk;
        if (prefix)
            chunk += QChar(char16_t(m_chars[std::size_t(letter)]));
        for (int s : seq)
            chunk += QString::fromUcs4(&m_chars[std::size_t(s)], 1);
        if (measureChunk(font, device, chunk, prefix ? 1 : 0, latin))
            continue;
        if (seq.size() <= 2) {
            auto& table = latin ? m_pairLatin : m_pairCommon;
            table[std::size_t(seq[0]) * m_chars.size() + std::size_t(seq[1])] = kUnsafe;
            continue;
        }
        // Both halves keep the middle character, so no pair is lost: five characters split into
        // places 0 to 2 and 2 to 4. From three characters up each half is shorter than the whole,
        // so the splitting ends.
        const std::size_t mid = seq.size() / 2;
        pending.emplace_back(seq.begin(), seq.begin() + std::ptrdiff_t(mid + 1));
        pending.emplace_back(seq.begin() + std::ptrdiff_t(mid), seq.end());
    }
}

// Records the advances of a chunk's pairs from index from on. All glyphs are checked before the
// first entry is written, so a chunk that gives false leaves the tables untouched.
bool LatinShaper::measureChunk(const QFont& font, QPaintDevice* device, const QString& chunk, int from, bool latin)
{
    const auto line = shapeWithLayout(chunk, font, device);
    if (line->runs.size() != 1 || line->height != m_height)
        return false;
    const QGlyphRun& run = line->runs.front();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    // A ligature, for one, gives fewer glyphs than characters, and places could no longer be
    // matched to pairs.
    if (run.rawFont() != m_rawFont || glyphs.size() != chunk.size())
        return false;
    std::vector<int> seq(std::size_t(chunk.size()));
    for (qsizetype i = 0; i < chunk.size(); ++i) {
        seq[std::size_t(i)] = slotOf(chunk.at(i).unicode());
        if (glyphs.at(i) != m_glyphs[std::size_t(seq[std::size_t(i)])] || positions.at(i).y() != m_ascent)
            return false;
    }
    auto& table = latin ? m_pairLatin : m_pairCommon;
    for (qsizetype i = from; i + 1 < chunk.size(); ++i) {
        qint16& pair = table[std::size_t(seq[std::size_t(i)]) * m_chars.size() + std::size_t(seq[std::size_t(i + 1)])];
        // The distance between two glyph starts is the first one's advance with the kerning in it:
        // starts at 0 and 6.5 pt give 416.
        const qint32 advance = toUnits(positions.at(i + 1).x() - positions.at(i).x());
        // The two lowest 16-bit values are the markers, so a real advance must lie above them, and
        // at most at 32767 (just under 512 pt).
        if (advance <= kUnknown || advance > std::numeric_limits<qint16>::max())
            pair = kUnsafe;
        else if (pair == kUnknown)
            pair = qint16(advance);
        else if (pair != advance) // depends on more than the pair: leave it to QTextLayout
            pair = kUnsafe;
    }
    return true;
}

bool LatinShaper::isLatinContext(QStringView text) const
{
    for (const QChar c : text)
        if (m_letter[std::size_t(slotOf(c.unicode()))])
            return true;
    return false;
}

bool LatinShaper::canShape(QStringView text) const
{
    if (text.isEmpty() || text.size() > kLongestText)
        return false;
    bool blank = true;
    int previous = -1;
    bool latin = false;
    for (const QChar c : text) {
        const int slot = slotOf(c.unicode());
        if (slot < 0)
            return false;
        blank = blank && c == QLatin1Char(' ');
        latin = latin || m_letter[std::size_t(slot)];
        previous = slot;
    }
    // A text of blanks alone is left to QTextLayout, as is an empty one.
    if (blank)
        return false;
    // The table can be chosen only after the whole text is seen, hence the second pass: in "12"
    // the pair of 1 and 2 is read from the common table, in "12a" from the Latin one.
    const auto& table = latin ? m_pairLatin : m_pairCommon;
    previous = -1;
    for (const QChar c : text) {
        const int slot = slotOf(c.unicode());
        if (previous >= 0) {
            const qint16 pair = table[std::size_t(previous) * m_chars.size() + std::size_t(slot)];
            if (pair == kUnsafe || pair == kUnknown)
                return false;
        }
        previous = slot;
    }
    return true;
}

// Walks text's characters along the line: atPen(slot, pen) for each, pen being where the character
// starts (in 1/64 pt, the kerning with the one before included). Gives the last one's slot and pen.
template <typename AtPen>
std::pair<int, qint32> LatinShaper::walkPens(QStringView text, AtPen&& atPen) const
{
    const auto& table = isLatinContext(text) ? m_pairLatin : m_pairCommon;
    const std::size_t n = m_chars.size();
    qint32 x = 0;
    int previous = -1;
    for (const QChar c : text) {
        const int slot = slotOf(c.unicode());
        if (previous >= 0)
            x += table[std::size_t(previous) * n + std::size_t(slot)];
        atPen(slot, x);
        previous = slot;
    }
    return { previous, x };
}

// The last character has no pair after it, so its own line width is added. With a pair advance of
// 400 and an end width of 420, two characters measure 820 / 64 = 12.8125 pt.
double LatinShaper::width(QStringView text) const
{
    const auto [last, pen] = walkPens(text, [](int, qint32) {});
    return (pen + m_endWidth[std::size_t(last)]) / 64.0;
}

void LatinShaper::shape(QStringView text, QPointF origin, QList<quint32>& glyphs, QList<QPointF>& positions) const
{
    // One baseline serves the whole line, because only glyphs standing exactly at m_ascent were
    // let into the tables.
    const double y = origin.y() + m_ascent;
    walkPens(text, [&](int slot, qint32 pen) {
        glyphs.append(m_glyphs[std::size_t(slot)]);
        positions.append(QPointF(origin.x() + pen / 64.0, y));
    });
}

QRawFont LatinShaper::currentRawFont(const QFont& font, QPaintDevice* device) const
{
    const auto reference = shapeWithLayout(QStringLiteral("0"), font, device);
    if (reference->runs.size() != 1 || reference->height != m_height)
        return {};
    const QRawFont now = reference->runs.front().rawFont();
    // Compared by names, weight, pixel size and the glyph of 0 rather than with ==, so that
    // another engine of the same face is accepted. The glyph matters because the tables hold glyph
    // indexes.
    if (now.familyName() != m_rawFont.familyName() || now.styleName() != m_rawFont.styleName()
        || now.weight() != m_rawFont.weight() || now.pixelSize() != m_rawFont.pixelSize()
        || reference->runs.front().glyphIndexes() != QList<quint32> { m_glyphs[std::size_t(slotOf(U'0'))] })
        return {};
    return now;
}

std::shared_ptr<ShapedLine> LatinShaper::shapedLine(QStringView text, const QRawFont& rawFont) const
{
    // The line's texts stay empty, as each glyph here stands for exactly one character.
    auto line = std::make_shared<ShapedLine>();
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(text.size());
    positions.reserve(text.size());
    shape(text, QPointF(0, 0), glyphs, positions);
    QGlyphRun run;
    run.setRawFont(rawFont.isValid() ? rawFont : m_rawFont);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    line->runs.append(run);
    line->width = width(text);
    line->height = m_height;
    return line;
}

} // namespace orvella::pdf
