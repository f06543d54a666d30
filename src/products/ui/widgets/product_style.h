#pragma once

#include "core/ui/style_kit.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/outline_glyph_set.h"
#include "core/widgets/widget_colors.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

// Colours, icons and small building blocks of the product and stock screens.
namespace orvella::products::style {

// The screens' own amber (a stock running low) and the stripe of alternate table rows.
inline constexpr QColor kAmber = ui::role::rgb(0xFFD97706);
inline constexpr QColor kStripe = ui::role::rgb(0xFFF5F7FA);

enum class Icon {
    Box,
    Upload,
    Download,
    Plus,
    Minus,
    Refresh,
    More,
    MoreVertical,
    Search,
    Scan,
    Close,
    Filter,
    Pdf,
    Sheet,
    Printer,
    Edit,
    Delete,
    Eye,
    Cloud,
    Folder,
    Tag,
    Layers,
    Ruler,
    Shelf,
    Rack,
    Variations,
    Barcode,
    Settings,
    Stock,
    Category,
};
// Each glyph's SVG outlines, stroked 2.0 wide (core/widgets/outline_glyph_set.h draws them).
const char* outline(Icon icon);
constexpr qreal outlineStroke(Icon)
{
    return 2.0;
}
using glyph_set::icon;
using glyph_set::pixmap;

// The filled accent button and the outlined one.
QPushButton* primaryButton(const QString& text, QWidget* parent = nullptr);
QPushButton* outlinedButton(const QString& text, QWidget* parent = nullptr);
// A red button ("Delete").
QPushButton* dangerButton(const QString& text, QWidget* parent = nullptr);
// A square flat icon button with a tooltip.
QToolButton* iconButton(
    Icon glyph, const QColor& color, const QString& tooltip, int size, QWidget* parent = nullptr);
// A rounded badge: text in colour on a light tint of it.
QLabel* badge(const QString& text, const QColor& color, QWidget* parent = nullptr);
// Sets a badge's text and colour again.
void setBadge(QLabel* badge, const QString& text, const QColor& color);
// A white rounded card with a thin border (its object name is used in its style sheet).
QFrame* card(const QString& objectName, QWidget* parent = nullptr);
// A centred label in the muted colour.
QLabel* centredText(const QString& text, QWidget* parent = nullptr);
// A line edit with a search icon and the hint, 44 high and rounded.
void styleSearchField(QWidget* field);

} // namespace orvella::products::style
