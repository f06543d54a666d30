#pragma once

#include "core/ui/style_kit.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/widget_colors.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

// Colours, icons and small building blocks of the point-of-sale screen.
namespace orvella::pos::pos_style {

// The white of the screen's cards and tiles.
inline constexpr QColor kCard = ui::role::rgb(0xFFFFFFFF);
// The tax lines' own colours.
inline constexpr QColor kIgstPurple = ui::role::rgb(0xFF7C3AED);
inline constexpr QColor kTaxAmber = ui::role::rgb(0xFFB45309);

enum class Icon {
    Search,
    Close,
    Plus,
    Minus,
    Refresh,
    Barcode,
    Cart,
    Grid,
    Truck,
    Trash,
    Person,
    PersonFilled,
    PersonAdd,
    People,
    Phone,
    Check,
    ArrowBack,
    ArrowForward,
    ChevronDown,
    Store,
    Branch,
    Box,
    Block,
    Receipt,
    Print,
    Warning,
    Info,
    SearchOff,
    Tag,
};
QPixmap pixmap(Icon icon, const QColor& color, int size);
QIcon icon(Icon icon, const QColor& color);

// The filled button in a colour (the accent by default) and the outlined one.
QPushButton* filledButton(
    const QString& text, QWidget* parent = nullptr, const QColor& color = ui::role::kAccent);
QPushButton* outlinedButton(
    const QString& text, QWidget* parent = nullptr, const QColor& color = ui::role::kAccent);
void styleFilled(QPushButton* button, const QColor& color, int radius = 10);
void styleOutlined(QPushButton* button, const QColor& color, int radius = 10);
// A flat text button in a colour ("Clear").
QPushButton* textButton(const QString& text, const QColor& color, QWidget* parent = nullptr);
// A small square icon button with a tooltip.
QToolButton* iconButton(Icon icon, const QString& tooltip, QWidget* parent = nullptr, int size = 28);
// A small rounded badge: text in colour on a light tint of it.
QLabel* badge(const QString& text, const QColor& color, QWidget* parent = nullptr);
void styleBadge(QLabel* label, const QColor& color);
// A white rounded card frame (object name given, styled by it).
QWidget* card(const QString& objectName, QWidget* parent = nullptr, int radius = 16);
// A label with a font size and weight.
QLabel* label(const QString& text, int pixelSize, int weight, const QColor& color, QWidget* parent = nullptr);

} // namespace orvella::pos::pos_style
