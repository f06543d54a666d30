#pragma once

#include "core/ui/style_kit.h"
#include "core/ui/theme_roles.h"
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

// The look the sale screens share: colours, line icons, buttons, cards and badges.
namespace orvella::sales::sales_style {

// The sale screens' own danger, green and orange.
inline constexpr QColor kDanger = ui::role::rgb(0xFFED1A3B);
inline constexpr QColor kGreen = ui::role::rgb(0xFF0DBF7D);
inline constexpr QColor kOrange = ui::role::rgb(0xFFFFA500);

enum class Icon {
    Person,
    People,
    Plus,
    Minus,
    Close,
    Search,
    Calendar,
    Pdf,
    Printer,
    Excel,
    Download,
    Share,
    More,
    Return,
    Edit,
    Image,
    Camera,
    Gallery,
    Check,
    Payments,
    Trash,
    ChevronRight,
    Refresh,
};

QPixmap pixmap(Icon icon, const QColor& color, int size);
QIcon icon(Icon icon, const QColor& color, int size = 20);

// A filled button in the accent colour and an outlined one.
QPushButton* primaryButton(const QString& text, QWidget* parent);
QPushButton* secondaryButton(const QString& text, QWidget* parent);
// A small dark square-ish button with a white "−" or "+" (a stepper's), size across with the
// corner radius given.
QToolButton* stepButton(Icon glyph, const QString& name, QWidget* parent, int size, int radius);
// A compact icon button with a tooltip.
QToolButton* iconButton(Icon glyph, const QColor& color, const QString& tooltip, QWidget* parent, int size = 18);
// A white rounded box with a thin border; name is its object name (the style sheet is bound to it).
QFrame* card(const QString& name, QWidget* parent);
// Text in colour on the same colour at 10 % opacity, radius 4, 8 by 2 of padding.
QLabel* badge(const QString& text, const QColor& color, QWidget* parent);
// A title bar of a page: the centred or leading title.
QLabel* pageTitle(const QString& text, QWidget* parent);

} // namespace orvella::sales::sales_style
