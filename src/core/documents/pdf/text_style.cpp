#include "core/documents/pdf/text_style.h"

#include "core/documents/pdf/widget.h"

#include <QStringList>

#include <algorithm>

namespace orvella::pdf {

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
    if (bold.value_or(false))
        weight = std::max(weight, int(QFont::Bold));
    f.setWeight(QFont::Weight(weight));
    f.setItalic(italic.value_or(false));
    f.setPointSizeF(fontSize.value_or(12.0));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

const QFont& LayoutContext::fontFor(const TextStyle& merged)
{
    for (const auto& [style, font] : m_fonts)
        if (style == merged)
            return font;
    m_fonts.emplace_back(merged, merged.toFont());
    return m_fonts.back().second;
}

} // namespace orvella::pdf
