/*
 * Turns partial styles into merged ones and into Qt fonts, and keeps what a document reuses of
 * them. fontIndexFor gives each distinct style an index into m_fonts, m_lines and m_shapers, which
 * the other LayoutContext methods take. latinShaper keeps the font's current engine up to date,
 * while shapedLine and takeLatinText see to it that a text stays in the engine it first went out
 * in.
 */
#include "core/documents/pdf/text_style.h"

#include "core/documents/pdf/font_set.h"
#include "core/documents/pdf/widget.h"

#include <QStringList>

#include <limits>

#include <algorithm>

namespace orvella::pdf {

// Only presence counts: bold set to false wins over a base with true, and color stays unset if
// neither style has it.
TextStyle TextStyle::mergedOver(const TextStyle& base) const
{
    TextStyle s;
    s.font = font ? font : base.font;
    s.fontFallback = fontFallback ? fontFallback : base.fontFallback;
    s.fontSize = fontSize ? fontSize : base.fontSize;
    s.bold = bold ? bold : base.bold;
    s.italic = italic ? italic : base.italic;
    s.color = color ? color : base.color;
    s.lineSpacing = lineSpacing ? lineSpacing : base.lineSpacing;
    return s;
}

QFont TextStyle::toFont() const
{
    QFont f;
    QStringList families;
    int weight = QFont::Normal;
    if (font && !font->isNull()) {
        families << font->family;
        weight = font->weight;
    }
    if (fontFallback) {
        for (const FontFace& face : *fontFallback)
            if (!face.isNull() && !families.contains(face.family))
                families << face.family;
    }
    if (!families.isEmpty())
        f.setFamilies(families);
    // Bold raises the face's weight but does not lower it: a Normal face becomes Bold, a Black one
    // stays Black.
    if (bold.value_or(false))
        weight = std::max(weight, int(QFont::Bold));
    f.setWeight(QFont::Weight(weight));
    f.setItalic(italic.value_or(false));
    f.setPointSizeF(fontSize.value_or(12.0));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

int LayoutContext::fontIndexFor(const TextStyle& merged)
{
    for (std::size_t i = 0; i < m_fonts.size(); ++i)
        if (m_fonts[i].first == merged)
            return int(i);
    // The three vectors grow together and nothing is removed, so an index stays valid. Growth may
    // move the fonts, so a reference from fontFor must not be held across a call that can add a
    // style.
    m_fonts.emplace_back(merged, merged.toFont());
    m_lines.emplace_back();
    m_shapers.emplace_back();
    return int(m_fonts.size() - 1);
}

const LatinShaper* LayoutContext::latinShaper(int fontIndex)
{
    FontShaper& entry = m_shapers[std::size_t(fontIndex)];
    const int registrations = FontSet::registrations();
    if (entry.registrations != registrations) {
        // Glyphs go out in the engine that QTextLayout would shape with at this point, as the
        // texts around them do: the PDF writer then draws them together, in the same order.
        const QFont& font = m_fonts[std::size_t(fontIndex)].second;
        if (!entry.shaper)
            entry.shaper = LatinShaper::forFont(font, device);
        QRawFont now = entry.shaper ? entry.shaper->currentRawFont(font, device) : QRawFont();
        // A count below zero marks the first visit, with no earlier engine to compare. On a change
        // the texts taken so far are filed under the old engine, and an entry already there
        // stands.
        if (entry.registrations >= 0 && now != entry.rawFont) {
            for (const QString& text : std::as_const(entry.taken))
                if (!entry.earlier.contains(text))
                    entry.earlier.insert(text, entry.rawFont);
            entry.taken.clear();
            entry.changed = true;
        }
        entry.rawFont = std::move(now);
        entry.registrations = registrations;
    }
    return entry.rawFont.isValid() ? entry.shaper.get() : nullptr;
}

std::shared_ptr<const ShapedLine> LayoutContext::shapedLine(int fontIndex, const QString& text)
{
    // Each distinct text is shaped once per document and keeps the engine it was shaped in.
    auto& lines = m_lines[std::size_t(fontIndex)];
    if (const auto found = lines.constFind(text); found != lines.constEnd())
        return *found;
    std::shared_ptr<const ShapedLine> shaped;
    if (const LatinShaper* shaper = latinShaper(fontIndex); shaper && shaper->canShape(text)) {
        // latinShaper has just refreshed this entry; a text that takeLatinText gave out in an
        // older engine is shaped in that one.
        FontShaper& entry = m_shapers[std::size_t(fontIndex)];
        const auto earlier = entry.changed ? entry.earlier.constFind(text) : entry.earlier.constEnd();
        shaped = shaper->shapedLine(text, earlier != entry.earlier.constEnd() ? *earlier : entry.rawFont);
    } else
        shaped = shapeWithLayout(text, m_fonts[std::size_t(fontIndex)].second, device);
    lines.insert(text, shaped);
    return shaped;
}

// Needs a latinShaper call for the same font before it, because rawFont is used here without a
// refresh. When a kept line is returned, engine is left as it was.
std::shared_ptr<const ShapedLine> LayoutContext::takeLatinText(int fontIndex, const QString& text, QRawFont& engine)
{
    FontShaper& entry = m_shapers[std::size_t(fontIndex)];
    // While the engine has not changed, every text goes out in it: nothing is looked up.
    if (entry.changed) {
        const auto& lines = m_lines[std::size_t(fontIndex)];
        if (const auto found = lines.constFind(text); found != lines.constEnd())
            return *found;
        if (const auto found = entry.earlier.constFind(text); found != entry.earlier.constEnd()) {
            engine = *found;
            return nullptr;
        }
    }
    entry.taken.push_back(text);
    engine = entry.rawFont;
    return nullptr;
}

} // namespace orvella::pdf
