#pragma once

#include "core/widgets/widget_colors.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <optional>

class QImage;
class QLabel;
class QPainter;
class QRectF;
class QScrollArea;
class QPushButton;
class QWidget;

// Colours, icons and small building blocks of the party screens.
namespace orvella::parties::party_style {

inline const QColor kAccent{0xFF243642};
using orvella::widget_colors::kInk;
using orvella::widget_colors::kSlate;
using orvella::widget_colors::kBorder;
using orvella::widget_colors::kSurface;
inline const QColor kDueOrange{0xFFEA580C};
inline const QColor kAdvanceGreen{0xFF16A34A};
inline const QColor kNoDueGrey{0xFF64748B};
inline const QColor kDanger{0xFFDC2626};

// The colour of a party's initial and avatar tint, by its type: green for customers, blue for
// wholesalers, orange for dealers, purple for suppliers, the accent colour otherwise.
QColor typeColor(const std::optional<QString>& type);

enum class Icon {
    Person,
    PersonAdd,
    People,
    Camera,
    Gallery,
    Search,
    Close,
    Plus,
    AddCircle,
    RemoveCircle,
    ChevronDown,
    ChevronUp,
    ChevronRight,
    Check,
    More,
    Refresh,
    Delete,
    Phone,
    Wallet,
    Location,
};
QPixmap pixmap(Icon icon, const QColor& color, int size);
QIcon icon(Icon icon, const QColor& color);

// The filled accent button ("Save", the add button) and the outlined one ("Cancel").
QPushButton* primaryButton(const QString& text, QWidget* parent = nullptr);
QPushButton* secondaryButton(const QString& text, QWidget* parent = nullptr);
void stylePrimary(QPushButton* button);
// A small capitalised caption over a group of fields ("CONTACT INFORMATION").
QLabel* caption(const QString& text, QWidget* parent = nullptr);
// A rounded badge: text in colour on a light tint of it.
QLabel* badge(const QString& text, const QColor& color, QWidget* parent = nullptr);
// Paints picture into circle, covering it (the longer side cropped), clipped round.
void paintRoundPicture(QPainter& painter, const QRectF& circle, const QImage& picture);

// A scroll area that lets the page behind it show (the shell paints its own background).
void makeTransparent(QScrollArea* scroll);

// The colour at the given opacity, for tints.
QColor tint(QColor color, qreal alpha);
// A colour as a style sheet writes it, alpha included: "rgba(36, 54, 66, 31)".
QString css(const QColor& color);

} // namespace orvella::parties::party_style
