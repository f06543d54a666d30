#pragma once

#include "core/ui/theme_roles.h"
#include "core/widgets/outline_glyph_set.h"
#include "core/widgets/widget_colors.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QPushButton;
class QWidget;

// Colours, icons and buttons of the barcode label screens.
namespace orvella::products::labels::label_style {

enum class Icon { Search, Settings, ChevronDown, ChevronUp, Delete, Eye, Print, Download, Box, Picture };
// Each glyph's SVG outlines, stroked 1.8 wide (core/widgets/outline_glyph_set.h draws them).
const char* outline(Icon icon);
constexpr qreal outlineStroke(Icon)
{
    return 1.8;
}
using glyph_set::icon;
using glyph_set::pixmap;

// The filled accent button with an icon ("Preview / Download", "Print", "Download").
QPushButton* actionButton(const QString& text, Icon icon, QWidget* parent = nullptr);
// A line edit's look: white, rounded, with a thin border.
QString fieldStyle();

} // namespace orvella::products::labels::label_style
