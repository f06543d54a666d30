#pragma once

#include "core/ui/style_kit.h"
#include "core/ui/theme_roles.h"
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
class QPushButton;
class QWidget;

// Colours, icons and small building blocks of the party screens.
namespace orvella::parties::party_style {

using ui::role::kAccent;
using ui::role::kBorder;
using ui::role::kInk;
using ui::role::kSurface;
inline constexpr QColor kSlate = ui::role::kMuted;
inline constexpr QColor kDueOrange = ui::role::kWarning;
inline constexpr QColor kAdvanceGreen = ui::role::kSuccess;
inline constexpr QColor kNoDueGrey = ui::role::kMuted;
inline constexpr QColor kDanger = ui::role::kDanger;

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
// Paints picture into circle, covering it (the longer side cropped), clipped round.
void paintRoundPicture(QPainter& painter, const QRectF& circle, const QImage& picture);

// The shared helpers, as every screen has them (core/ui/style_kit.h).
using ui::badge;
using ui::css;
using ui::makeTransparent;
using ui::tint;

} // namespace orvella::parties::party_style
