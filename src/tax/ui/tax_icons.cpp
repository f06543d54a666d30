#include "tax/ui/tax_icons.h"

#include "core/widgets/outline_icon.h"

namespace orvella::tax {

namespace {

// Outlines on a 24 × 24 grid, stroked with the colour.
const char* outline(TaxIcon icon)
{
    switch (icon) {
    case TaxIcon::Percent:
        return R"(<circle cx="7" cy="7" r="2.6"/><circle cx="17" cy="17" r="2.6"/><path d="M19 5L5 19"/>)";
    case TaxIcon::Group:
        return R"(<rect x="3" y="7" width="12" height="12" rx="2"/><path d="M8 4h11a2 2 0 0 1 2 2v11"/>)";
    case TaxIcon::Receipt:
        return R"(<path d="M6 3h12v18l-3-2-3 2-3-2-3 2z"/><path d="M9 8h6M9 12h6"/>)";
    case TaxIcon::Edit:
        return R"(<path d="M4 20h4L19 9l-4-4L4 16z"/><path d="M13.5 6.5l4 4"/>)";
    case TaxIcon::Delete:
        return R"(<path d="M4 7h16M9 7V4h6v3M6 7l1 13h10l1-13"/><path d="M10 11v6M14 11v6"/>)";
    case TaxIcon::Add:
        return R"(<path d="M12 5v14M5 12h14"/>)";
    case TaxIcon::Search:
        return R"(<circle cx="11" cy="11" r="6"/><path d="M16 16l4 4"/>)";
    case TaxIcon::Close:
        return R"(<path d="M6 6l12 12M18 6L6 18"/>)";
    case TaxIcon::Check:
        return R"(<path d="M5 12.5l4.5 4.5L19 7.5"/>)";
    case TaxIcon::Refresh:
        return R"(<path d="M19 12a7 7 0 1 1-2.1-5"/><path d="M19 4v4h-4"/>)";
    case TaxIcon::ArrowDown:
        return R"(<path d="M6 9l6 6 6-6"/>)";
    case TaxIcon::Toggle:
        return R"(<rect x="2" y="7" width="20" height="10" rx="5"/><circle cx="16" cy="12" r="3"/>)";
    }
    return "";
}

} // namespace

QPixmap taxIconPixmap(TaxIcon icon, QColor color, int size)
{
    return outlineIconPixmap(QByteArray(outline(icon)), color, size);
}

QIcon taxIcon(TaxIcon icon, QColor color)
{
    return QIcon(taxIconPixmap(icon, color, 24));
}

} // namespace orvella::tax
