/*
 * Gives the due pages their common look: icon outlines, text labels and buttons whose colours come
 * from the theme roles. The text buttons are left to ui::styledButton with a set of values, while
 * the icon buttons are styled here and get their picture from pixmap(), called with a glyph, a
 * colour and a size. Widgets are created under the given parent, which then owns them.
 */
#include "dues/ui/due_style.h"

#include "core/ui/button_look.h"
#include "core/ui/outline_glyphs.h"
#include "core/ui/style_kit.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/outline_icon.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace orvella::dues::due_style {

// Returns the shapes of an icon as an SVG fragment without the enclosing svg element or any
// colour. The fragments written here keep their coordinates within 0 to 24, and a new one should
// use the same grid to match in size. The strings are constants, so callers must not free them.
const char* outline(Icon icon)
{
    switch (icon) {
    case Icon::Person:
        return R"(<circle cx="12" cy="8" r="4"/><path d="M4 20c1.5-4 4.5-6 8-6s6.5 2 8 6"/>)";
    case Icon::Edit:
        return ui::glyph::kPencil;
    case Icon::Delete:
        return ui::glyph::kTrash;
    case Icon::Close:
        return ui::glyph::kClose;
    case Icon::ChevronRight:
        return ui::glyph::kChevronRight;
    case Icon::Calendar:
        return ui::glyph::kCalendar;
    case Icon::Phone:
        return R"(<path d="M5 4h4l2 5-2.5 1.5a11 11 0 0 0 5 5L15 13l5 2v4a1 1 0 0 1-1 1A16 16 0 0 1 4 5a1 1 0 0 1 1-1z"/>)";
    case Icon::Mail:
        return R"(<rect x="3" y="5" width="18" height="14" rx="2"/><path d="M3 7l9 6 9-6"/>)";
    case Icon::TrendDown:
        return R"(<path d="M3 7l6 6 4-4 8 8"/><path d="M15 17h6v-6"/>)";
    case Icon::Wallet:
        return R"(<path d="M4 7h15a1 1 0 0 1 1 1v11a1 1 0 0 1-1 1H5a1 1 0 0 1-1-1z"/><path d="M4 7l11-3v3"/><path d="M16 13.5h2"/>)";
    case Icon::MapPin:
        return R"(<path d="M12 21s-6.5-5.7-6.5-11a6.5 6.5 0 0 1 13 0c0 5.3-6.5 11-6.5 11z"/><circle cx="12" cy="10" r="2.3"/>)";
    case Icon::Receipt:
        return R"(<path d="M6 3h12v18l-2-1.5-2 1.5-2-1.5-2 1.5-2-1.5L6 21z"/><path d="M9 8h6M9 12h6M9 16h4"/>)";
    case Icon::Printer:
        return R"(<path d="M7 9V3h10v6"/><rect x="3.5" y="9" width="17" height="8" rx="1.5"/><path d="M7 14h10v7H7z"/>)";
    case Icon::Pdf:
        return R"(<path d="M6 3h8l4 4v14H6z"/><path d="M14 3v4h4"/><path d="M9 13h6M9 17h4"/>)";
    case Icon::Download:
        return R"(<path d="M12 4v12M7 11l5 5 5-5"/><path d="M4 20h16"/>)";
    case Icon::Share:
        return R"(<circle cx="18" cy="5.5" r="2.5"/><circle cx="6" cy="12" r="2.5"/><circle cx="18" cy="18.5" r="2.5"/><path d="M8.2 10.8l7.6-4.1M8.2 13.2l7.6 4.1"/>)";
    }
    // The switch has no default, which lets a compiler warn when a new Icon is added without a
    // case; this line serves only a value outside the cases.
    return "";
}

QLabel* text(const QString& text, int pixelSize, int weight, const QColor& color, QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    // Set before the text so that a party's name containing something like <b> is shown as typed;
    // the default format would detect it as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    if (!name.isEmpty())
        label->setObjectName(name);
    // The style sheet carries size and weight as well as colour, so a later setFont on the label
    // would not change them. For red, 20 and 700 it reads color: #ff0000, font-size: 20px,
    // font-weight: 700. color.name() leaves out the alpha, so a translucent colour comes out
    // opaque.
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: %2px; font-weight: %3; background: transparent; }")
                             .arg(color.name())
                             .arg(pixelSize)
                             .arg(weight));
    return label;
}

QPushButton* primaryButton(const QString& text, QWidget* parent)
{
    // Designated initialisers must follow the order in which the struct declares its fields, so a
    // new value has to be inserted at its place and not simply appended.
    return ui::styledButton(text,
        {.fill = ui::role::kAccent, .text = Qt::white, .paddingVertical = 8, .paddingHorizontal = 22, .fontSize = 14,
            .fontWeight = 600, .hoverFill = ui::role::kAccentHover, .focusBorderWidth = 2,
            .focusBorder = QColor(0x7F, 0xA7, 0xBD), .disabledFill = ui::role::kAccentDisabled,
            .disabledText = QColor(0xD6, 0xDE, 0xE3), .minimumHeight = 44},
        parent);
}

// Shares size, padding and font with primaryButton, so the two line up side by side. No disabled
// colours are given here, so those fields keep the struct's own defaults.
QPushButton* secondaryButton(const QString& text, QWidget* parent)
{
    return ui::styledButton(text,
        {.fill = Qt::white, .text = ui::role::kInk, .borderWidth = 1, .border = ui::role::kBorder,
            .paddingVertical = 8, .paddingHorizontal = 22, .fontSize = 14, .fontWeight = 600,
            .hoverFill = ui::role::kSurface, .focusBorderWidth = 2, .focusBorder = ui::role::kAccent,
            .minimumHeight = 44},
        parent);
}

// Makes a round button: the radius of 19 is half the fixed size of 38. The background is the
// glyph's own colour at 0.08, raised to 0.18 on hover and on focus alike, which shows keyboard
// users where they are.
QToolButton* headerButton(Icon glyph, const QColor& color, const QString& tooltip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(QIcon(pixmap(glyph, color, 20)));
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(38, 38);
    button->setToolTip(tooltip);
    button->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: 19px; }"
                                         "QToolButton:hover, QToolButton:focus { background: %2; }")
                              .arg(ui::css(ui::tint(color, 0.08)), ui::css(ui::tint(color, 0.18))));
    return button;
}

// A smaller, square-cornered relative of headerButton that is always in the accent colour. It sets
// no tooltip, so a caller that wants the bare icon explained has to add one.
QToolButton* cardButton(Icon glyph, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(QIcon(pixmap(glyph, ui::role::kAccent, 16)));
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(30, 30);
    button->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border: 1px solid %2; border-radius: 8px; }"
                       "QToolButton:hover, QToolButton:focus { background: %3; }")
            .arg(ui::css(ui::tint(ui::role::kAccent, 0.06)), ui::css(ui::tint(ui::role::kAccent, 0.14)),
                ui::css(ui::tint(ui::role::kAccent, 0.16))));
    return button;
}

QFrame* card(const QString& name, QWidget* parent)
{
    return ui::card(name, parent, 14);
}

} // namespace orvella::dues::due_style
