/*
 * Draws the sale screens' glyphs in a given colour and builds their styled buttons, cards, badges
 * and titles. Glyph drawing runs one way: icon() wraps what pixmap() returns, and pixmap() tints
 * the markup that outline() looks up. The two tool button builders go through icon(); the other
 * builders take no glyph. No state is kept here, so the functions can be called in any order.
 */
#include "sales/ui/widgets/sales_style.h"

#include "core/ui/button_look.h"
#include "core/ui/flat_icon_button.h"

#include "core/ui/outline_glyphs.h"
#include "core/widgets/line_icons.h"
#include "core/widgets/outline_icon.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace orvella::sales::sales_style {

namespace {

// The literals here hold only the inner SVG shapes, with no svg root element and no colour. The
// switch has no default, so a compiler that warns about unhandled enumerators can point at a new
// Icon without a case.
const char* outline(Icon icon)
{
    switch (icon) {
    case Icon::Person:
        return ui::glyph::kPerson;
    case Icon::People:
        return ui::glyph::kPeople;
    case Icon::Plus:
        return ui::glyph::kPlus;
    case Icon::Minus:
        return ui::glyph::kMinus;
    case Icon::Close:
        return ui::glyph::kClose;
    case Icon::Search:
        return ui::glyph::kSearch;
    case Icon::Calendar:
        return ui::glyph::kCalendar;
    case Icon::Pdf:
        return R"(<path d="M6 3h8l4 4v14H6z"/><path d="M14 3v4h4"/><path d="M8.5 16v-4h1.5a1.2 1.2 0 0 1 0 2.4H8.5M12.5 12v4h1a2 2 0 0 0 0-4zM17 12h-1.5v4M15.5 14h1.3"/>)";
    case Icon::Printer:
        return R"(<path d="M7 8V3h10v5"/><rect x="3" y="8" width="18" height="9" rx="2"/><path d="M7 14h10v7H7z"/>)";
    case Icon::Excel:
        return R"(<rect x="4" y="3" width="16" height="18" rx="2"/><path d="M8.5 8l7 8M15.5 8l-7 8"/>)";
    case Icon::Download:
        return R"(<path d="M12 4v11M7 10l5 5 5-5M5 20h14"/>)";
    case Icon::Share:
        return R"(<circle cx="18" cy="5" r="2.5"/><circle cx="6" cy="12" r="2.5"/><circle cx="18" cy="19" r="2.5"/><path d="M8.2 10.8l7.6-4.5M8.2 13.2l7.6 4.5"/>)";
    case Icon::More:
        return ui::glyph::kMoreVertical;
    case Icon::Return:
        return R"(<path d="M9 14L4 9l5-5"/><path d="M4 9h10.5a5.5 5.5 0 0 1 0 11H11"/>)";
    case Icon::Edit:
        return ui::glyph::kPencil;
    case Icon::Image:
        return ui::glyph::kPicture;
    case Icon::Camera:
        return ui::glyph::kCamera;
    case Icon::Gallery:
        return R"(<rect x="6" y="3" width="15" height="13" rx="2"/><path d="M3 7v12a2 2 0 0 0 2 2h12"/><path d="M21 12l-4-4-7 7"/>)";
    case Icon::Check:
        return ui::glyph::kCheck;
    case Icon::Payments:
        return R"(<rect x="2.5" y="6" width="19" height="12" rx="2"/><circle cx="12" cy="12" r="2.5"/><path d="M6 9.5v5M18 9.5v5"/>)";
    case Icon::ChevronRight:
        return ui::glyph::kChevronRight;
    case Icon::Refresh:
        return ui::glyph::kRefresh;
    case Icon::Trash:
        break;
    }
    return "";
}

} // namespace

QPixmap pixmap(Icon glyph, const QColor& color, int size)
{
    // Trash has to be caught before outline(), which has no drawing for it. Mind the argument
    // order: line_icons::trash() takes the size first, outlineIconPixmap() the colour.
    if (glyph == Icon::Trash)
        return line_icons::trash(size, color);
    return outlineIconPixmap(QByteArray(outline(glyph)), color, size);
}

QIcon icon(Icon glyph, const QColor& color, int size)
{
    // The colour is baked into a single pixmap, so another colour needs a new icon, and QIcon does
    // not enlarge it past the drawn size.
    return QIcon(pixmap(glyph, color, size));
}

QPushButton* primaryButton(const QString& text, QWidget* parent)
{
    // C++20 wants named initialisers in the order the struct declares its fields, so a new one
    // goes in at its declared place, not simply at the end.
    return ui::styledButton(text,
        {.fill = ui::role::kAccent, .text = Qt::white, .paddingHorizontal = 22, .fontSize = 14, .fontWeight = 600,
            .disabledFill = ui::tint(ui::role::kAccent, 0.55), .minimumHeight = 40},
        parent);
}

QPushButton* secondaryButton(const QString& text, QWidget* parent)
{
    // Padding, font and minimum height repeat the primary button's numbers; change both together
    // to keep a pair matching.
    return ui::styledButton(text,
        {.fill = Qt::white, .text = ui::role::kAccent, .borderWidth = 1, .border = ui::role::kAccent,
            .paddingHorizontal = 22, .fontSize = 14, .fontWeight = 600, .minimumHeight = 40},
        parent);
}

QToolButton* stepButton(Icon glyph, const QString& name, QWidget* parent, int size, int radius)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    // The glyph stays 12 pixels whatever size is; only the button around it grows. A radius of
    // half the size makes a circle, such as size 28 with radius 14.
    button->setIcon(icon(glyph, Qt::white, 12));
    button->setIconSize(QSize(12, 12));
    button->setFixedSize(size, size);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: %2px; }")
                              .arg(ui::role::kAccent.name())
                              .arg(radius));
    return button;
}

QToolButton* iconButton(Icon glyph, const QColor& color, const QString& tooltip, QWidget* parent, int size)
{
    return ui::flatIconButton(icon(glyph, color, size), QString(), parent, size, tooltip);
}

QFrame* card(const QString& name, QWidget* parent)
{
    // The ui:: is needed: a bare card would name this function instead of the shared one.
    return ui::card(name, parent, 12);
}

QLabel* badge(const QString& text, const QColor& color, QWidget* parent)
{
    return ui::badge(text, color, parent,
        {.radius = 4, .paddingVertical = 2, .paddingHorizontal = 8, .fontSize = 12, .weight = 600, .tintAlpha = 0.10,
            .centred = false});
}

QLabel* pageTitle(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 20px; font-weight: 700; }")
                             .arg(ui::role::kInk.name()));
    return label;
}

} // namespace orvella::sales::sales_style
