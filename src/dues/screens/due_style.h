#pragma once

#include "core/widgets/widget_colors.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QWidget;

// Colours, icons and small building blocks of the due and party pages. Every label they make
// shows plain text.
namespace orvella::dues::due_style {

inline const QColor kAccent { 0xFF243642 };
using orvella::widget_colors::kBorder;
using orvella::widget_colors::kGreen;
using orvella::widget_colors::kInk;
using orvella::widget_colors::kRed;
using orvella::widget_colors::kSlate;
using orvella::widget_colors::kSurface;
// The "Due" word and the total due of the collection screen.
inline const QColor kDueOrange { 0xFFFF5F00 };
// A type that has no colour of its own.
inline const QColor kOtherType { 0xFF64748B };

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
QPixmap pixmap(Icon icon, const QColor& color, int size);
QIcon icon(Icon icon, const QColor& color);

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
// A rounded badge: text in colour on a light tint of it.
QLabel* badge(const QString& text, const QColor& color, QWidget* parent = nullptr);
// A page that shows only a busy bar in its middle, named name.
QWidget* loadingPage(const QString& name, QWidget* parent = nullptr);
// A centred, wrapping plain-text message (an error in place of a list), named name.
QLabel* centredMessage(const QString& name, QWidget* parent = nullptr);
// A scroll area that lets the page behind it show.
void makeTransparent(QScrollArea* scroll);
// "rgba(r, g, b, a)" for style sheets.
QString css(const QColor& color);

} // namespace orvella::dues::due_style
