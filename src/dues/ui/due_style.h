#pragma once

#include "core/ui/theme_roles.h"
#include "core/widgets/outline_glyph_set.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

// Colours, icons and small building blocks of the due and party pages. Every label they make
// shows plain text.
namespace orvella::dues::due_style {

// The "Due" word and the total due of the collection screen.
inline constexpr QColor kDueOrange = ui::role::rgb(0xFFFF5F00);

enum class Icon {
    Person,
    Edit,
    Delete,
    Close,
    ChevronRight,
    Calendar,
    Phone,
    Mail,
    TrendDown,
    Wallet,
    MapPin,
    Receipt,
    Printer,
    Pdf,
    Download,
    Share,
};
// Each glyph's SVG outlines, stroked 1.8 wide (core/widgets/outline_glyph_set.h draws them).
const char* outline(Icon icon);
constexpr qreal outlineStroke(Icon)
{
    return 1.8;
}
using glyph_set::icon;
using glyph_set::pixmap;

// A plain-text label in a size, weight and colour; named name when given.
QLabel* text(const QString& text, int pixelSize, int weight, const QColor& color, QWidget* parent,
    const QString& name = {});
// The filled accent button ("Save") and the outlined one ("Cancel").
QPushButton* primaryButton(const QString& text, QWidget* parent = nullptr);
QPushButton* secondaryButton(const QString& text, QWidget* parent = nullptr);
// A round icon button of the page header, with its tooltip.
QToolButton* headerButton(Icon glyph, const QColor& color, const QString& tooltip, QWidget* parent = nullptr);
// A small square icon button of a transaction card.
QToolButton* cardButton(Icon glyph, QWidget* parent = nullptr);
// A white rounded card with a thin border; name is its object name (for its style sheet).
QFrame* card(const QString& name, QWidget* parent = nullptr);

} // namespace orvella::dues::due_style
