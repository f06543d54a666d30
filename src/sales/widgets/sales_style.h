#pragma once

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

inline const QColor kAccent { 0xFF243642 };
inline const QColor kInk { 0xFF1E293B };
inline const QColor kSlate { 0xFF64748B };
inline const QColor kBorder { 0xFFE2E8F0 };
inline const QColor kSurface { 0xFFF8FAFC };
inline const QColor kDanger { 0xFFED1A3B };
inline const QColor kGreen { 0xFF0DBF7D };
inline const QColor kOrange { 0xFFFFA500 };
inline const QColor kBlue { 0xFF2563EB };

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
// A page with a small busy bar in its middle (object name name).
QWidget* loadingPage(const QString& name, QWidget* parent);
// The colour with an opacity.
QColor tint(QColor color, qreal alpha);

} // namespace orvella::sales::sales_style
