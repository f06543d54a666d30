/*
 * Turns a TaxIcon into a pixmap or an icon by looking up its SVG fragment and having the shared
 * outline renderer draw it in the wanted colour. A few shapes are written out here, the others
 * come from the common glyphs.
 */
#include "tax/ui/tax_icons.h"

#include "core/ui/outline_glyphs.h"
#include "core/widgets/outline_icon.h"

namespace orvella::tax {

namespace {

// Outlines on a 24 × 24 grid, stroked with the colour.
const char* outline(TaxIcon icon)
{
    // There is no default case, so compilers can warn when a new icon has no outline.
    switch (icon) {
    case TaxIcon::Percent:
        return R"(<circle cx="7" cy="7" r="2.6"/><circle cx="17" cy="17" r="2.6"/><path d="M19 5L5 19"/>)";
    case TaxIcon::Group:
        return R"(<rect x="3" y="7" width="12" height="12" rx="2"/><path d="M8 4h11a2 2 0 0 1 2 2v11"/>)";
    case TaxIcon::Receipt:
        return R"(<path d="M6 3h12v18l-3-2-3 2-3-2-3 2z"/><path d="M9 8h6M9 12h6"/>)";
    case TaxIcon::Edit:
        return ui::glyph::kPencil;
    case TaxIcon::Delete:
        return ui::glyph::kTrash;
    case TaxIcon::Add:
        return ui::glyph::kPlus;
    case TaxIcon::Search:
        return ui::glyph::kSearch;
    case TaxIcon::Close:
        return ui::glyph::kClose;
    case TaxIcon::Check:
        return ui::glyph::kCheck;
    case TaxIcon::Refresh:
        return ui::glyph::kRefresh;
    case TaxIcon::ArrowDown:
        return ui::glyph::kChevronDown;
    case TaxIcon::Toggle:
        return R"(<rect x="2" y="7" width="20" height="10" rx="5"/><circle cx="16" cy="12" r="3"/>)";
    }
    // Reached only by a value outside the enum.
    return "";
}

} // namespace

QPixmap taxIconPixmap(TaxIcon icon, QColor color, int size)
{
    return outlineIconPixmap(QByteArray(outline(icon)), color, size);
}

QIcon taxIcon(TaxIcon icon, QColor color)
{
    // Size 24 matches the outlines' grid, one unit to a pixel.
    return QIcon(taxIconPixmap(icon, color, 24));
}

} // namespace orvella::tax
