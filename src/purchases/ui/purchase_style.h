#pragma once

#include "core/ui/style_kit.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/outline_glyph_set.h"
#include "core/widgets/widget_colors.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

// Colours, icons and small building blocks of the purchase screens.
namespace orvella::purchases::purchase_style {

// The dark slate of a card's "View" action.
inline constexpr QColor kDarkSlate = ui::role::rgb(0xFF334155);

enum class Icon {
    Cart,
    Upload,
    Calendar,
    Plus,
    Minus,
    Delete,
    Close,
    Search,
    Store,
    ChevronRight,
    ChevronDown,
    Pdf,
    Eye,
    Download,
    Share,
    Edit,
    More,
    Return,
    Refresh,
    Sheet,
    FileUpload,
    Barcode,
};
// Each glyph's SVG outlines, stroked 1.8 wide (core/widgets/outline_glyph_set.h draws them).
const char* outline(Icon icon);
constexpr qreal outlineStroke(Icon)
{
    return 1.8;
}
using glyph_set::icon;
using glyph_set::pixmap;

// The filled accent button ("Save") and the outlined one ("Cancel").
QPushButton* primaryButton(const QString& text, QWidget* parent = nullptr);
QPushButton* secondaryButton(const QString& text, QWidget* parent = nullptr);
// A square icon button: the icon in colour on a 10 % tint of it, with a 20 % border.
QToolButton* actionButton(Icon glyph, const QColor& color, QWidget* parent = nullptr);
// A section heading over a card ("General Informations").
QLabel* heading(const QString& text, QWidget* parent = nullptr);
// A white rounded card with a thin border; name is its object name (for its style sheet).
QFrame* card(const QString& name, QWidget* parent = nullptr);
// The look of plain inputs and drop-downs of these screens.
void styleInput(QLineEdit* edit);
void styleCombo(QComboBox* combo);

} // namespace orvella::purchases::purchase_style
