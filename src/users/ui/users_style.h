#pragma once

#include "core/ui/theme_roles.h"
#include "core/widgets/outline_glyph_set.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The look the staff and branch screens share: colours, icons drawn from outlines, buttons.
namespace orvella::users::style {

// The staff screens' own colour of a role's badge.
inline constexpr QColor kViolet = ui::role::rgb(0xFF7C3AED);

enum class Icon {
    Shop,
    CheckCircle,
    Swap,
    Logout,
    Edit,
    Delete,
    More,
    Admin,
    Analytics,
    Chevron,
    Plus,
    AddBusiness,
    Business,
    Search,
    Close,
    Eye,
    EyeOff,
    Check,
    Phone,
    Pin,
    Mail,
};

// Each glyph's SVG outlines, stroked 2 wide (core/widgets/outline_glyph_set.h draws them).
const char* outline(Icon icon);
constexpr qreal outlineStroke(Icon)
{
    return 2.0;
}
using glyph_set::icon;
using glyph_set::pixmap;

// A filled button in the primary colour, a white one with a border, and a red one.
QPushButton* primaryButton(const QString& text, QWidget* parent);
QPushButton* secondaryButton(const QString& text, QWidget* parent);
QPushButton* dangerButton(const QString& text, QWidget* parent);

// A page's body in the surface colour and its column, without margins or spacing.
struct PageBody {
    QWidget* widget;
    QVBoxLayout* column;
};
PageBody pageBody(const QString& objectName);

// A page's bottom bar, named objectName: white, with the border line above it, and its row
// (stretched at the start, so the buttons sit at the right end).
struct BottomBar {
    QWidget* widget;
    QHBoxLayout* row;
};
BottomBar bottomBar(const QString& objectName, QWidget* parent);

// A page title bar: an icon, the title and room at its right end for buttons.
QWidget* titleBar(Icon icon, const QString& title, QWidget* parent, QLabel** titleLabel = nullptr);

// A heading row: the icon in the primary colour, the title (objectName) in bold ink, then room
// at its right end.
QHBoxLayout* headingRow(Icon icon, int size, const QString& title, const QString& objectName, QWidget* parent);

// The bar that runs while a page reads (160 by 6, no end).
QProgressBar* busyBar(QWidget* parent);

// The centred, wrapped red text of a read that failed, empty until it is given its reason.
QLabel* errorText(const QString& objectName, QWidget* parent);

} // namespace orvella::users::style
