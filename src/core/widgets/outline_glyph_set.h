#pragma once

#include "core/widgets/outline_icon.h"

#include <QByteArray>
#include <QColor>
#include <QIcon>
#include <QPixmap>

#include <concepts>
#include <type_traits>

// The pictures of a screen family's own line glyphs. The family names its glyphs in an enum and
// declares beside it, in the enum's namespace, each glyph's SVG outlines on the 24 x 24 grid
// (`const char* outline(Glyph)`) and the width they are stroked at (`qreal outlineStroke(Glyph)`);
// `using glyph_set::pixmap; using glyph_set::icon;` then gives it the two below.
namespace orvella::glyph_set {

template <class Glyph>
concept OutlinedGlyph = std::is_enum_v<Glyph> && requires(Glyph glyph)
{
    {
        outline(glyph)
        } -> std::convertible_to<const char*>;
    {
        outlineStroke(glyph)
        } -> std::convertible_to<qreal>;
};

// glyph drawn in color, size logical pixels square.
template <OutlinedGlyph Glyph> QPixmap pixmap(Glyph glyph, const QColor& color, int size)
{
    return outlineIconPixmap(QByteArray(outline(glyph)), color, size, outlineStroke(glyph));
}

// glyph as an icon in color, drawn 24 pixels square.
template <OutlinedGlyph Glyph> QIcon icon(Glyph glyph, const QColor& color)
{
    return QIcon(pixmap(glyph, color, 24));
}

} // namespace orvella::glyph_set
