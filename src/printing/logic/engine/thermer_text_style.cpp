/*
 * Turns a text style into a key string and a Qt font, and keeps both in a small cache.
 * resolvedStyle looks a style up by value and, when it is new, calls description() and font() once
 * and stores their results. The cache is thread_local, so it needs no lock.
 */
#include "printing/logic/engine/thermer_text_style.h"

#include "core/json/json_number.h"

#include <deque>

namespace orvella::printing {

QString ThermerTextStyle::description() const
{
    return fontFamily + u';' + realQString(fontSize) + u';' + QString::number(fontWeight) + u';'
        + color.name(QColor::HexArgb) + u';' + (height ? realQString(*height) : QStringLiteral("-"));
}

QFont ThermerTextStyle::font() const
{
    QFont font(fontFamily);
    // QFont ignores a point size of zero or less and keeps its default, so such a style gets a
    // vanishingly small size instead.
    font.setPointSizeF(fontSize > 0 ? fontSize : 0.001);
    font.setWeight(QFont::Weight(fontWeight));
    // Unhinted outlines keep the fractional advances, so measuring and painting agree at any
    // position of the bitmap.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

const ResolvedTextStyle& resolvedStyle(const ThermerTextStyle& style)
{
    constexpr std::size_t kKept = 64;
    thread_local std::deque<std::pair<ThermerTextStyle, ResolvedTextStyle>> styles;
    for (const auto& [known, resolved] : styles)
        if (known == style)
            return resolved;
    // The 65th distinct style pushes out the one stored first, however recently it was used.
    if (styles.size() >= kKept)
        styles.pop_front();
    styles.emplace_back(style, ResolvedTextStyle { style.description(), style.font() });
    return styles.back().second;
}

QString toString(TextAlign align)
{
    switch (align) {
    case TextAlign::left: return QStringLiteral("TextAlign.left");
    case TextAlign::right: return QStringLiteral("TextAlign.right");
    case TextAlign::center: return QStringLiteral("TextAlign.center");
    case TextAlign::justify: return QStringLiteral("TextAlign.justify");
    case TextAlign::start: return QStringLiteral("TextAlign.start");
    case TextAlign::end: return QStringLiteral("TextAlign.end");
    }
    return {};
}

} // namespace orvella::printing
