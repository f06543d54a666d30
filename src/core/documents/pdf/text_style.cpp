#include "core/documents/pdf/text_style.h"

#include "core/documents/pdf/widget.h"

#include <QStringList>
#include <QTextLayout>

#include <limits>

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

int LayoutContext::fontIndexFor(const TextStyle& merged)
{
    for (std::size_t i = 0; i < m_fonts.size(); ++i)
        if (m_fonts[i].first == merged)
            return int(i);
    m_fonts.emplace_back(merged, merged.toFont());
    m_lines.emplace_back();
    return int(m_fonts.size() - 1);
}

std::shared_ptr<const ShapedLine> LayoutContext::shapedLine(int fontIndex, const QString& text)
{
    auto& lines = m_lines[std::size_t(fontIndex)];
    if (const auto found = lines.constFind(text); found != lines.constEnd())
        return *found;
    // The same steps as an unwrapped paragraph of RichText, so the two measure alike.
    QTextLayout layout(text, m_fonts[std::size_t(fontIndex)].second, device);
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
    shaped->runs = layout.glyphRuns();
    lines.insert(text, shaped);
    return shaped;
}

} // namespace orvella::pdf
