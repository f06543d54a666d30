#pragma once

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

} // namespace orvella::parties::party_style
