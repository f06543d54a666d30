#pragma once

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

inline const QColor kAccent{0xFF243642};
inline const QColor kInk{0xFF1E293B};
inline const QColor kSlate{0xFF64748B};
inline const QColor kMuted{0xFF94A3B8};
inline const QColor kBorder{0xFFE2E8F0};
inline const QColor kSurface{0xFFF8FAFC};
inline const QColor kCard{0xFFFFFFFF};
inline const QColor kDanger{0xFFDC2626};
inline const QColor kDueOrange{0xFFEA580C};
inline const QColor kPaidGreen{0xFF16A34A};
inline const QColor kComboBlue{0xFF2563EB};
inline const QColor kIgstPurple{0xFF7C3AED};
inline const QColor kTaxAmber{0xFFB45309};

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

// "rgba(r, g, b, a)" for style sheets.
QString css(const QColor& color);
QColor tint(QColor color, qreal alpha);

// The filled button in a colour (the accent by default) and the outlined one.
QPushButton* filledButton(const QString& text, QWidget* parent = nullptr, const QColor& color = kAccent);
QPushButton* outlinedButton(const QString& text, QWidget* parent = nullptr, const QColor& color = kAccent);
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
