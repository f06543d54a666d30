/*
 * Builds the buttons, headings, cards, input looks and icon outlines that the purchase screens
 * share, so that their sizes and colours agree. Colours come from the theme roles and are written
 * into style sheets when a widget is made or styled. The button functions also attach a focus
 * ring, because their style sheets draw no focus. Nothing here keeps state about the widgets it
 * returns.
 */
#include "purchases/ui/purchase_style.h"

#include "core/ui/button_look.h"
#include "core/ui/outline_glyphs.h"
#include "core/widgets/focus_ring.h"
#include "core/widgets/outline_icon.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace orvella::purchases::purchase_style {

namespace {

// One ring colour for the three kinds of button, so that keyboard focus looks alike on them.
const QColor kFocusRing = ui::role::kPrimary;

} // namespace

// Returns fragments of SVG shapes without a root element, colour or stroke width; these have to
// come from the code that draws them. The switch has no default, so a compiler that checks enum
// switches can point out an icon added without a case. The empty text at the end covers a value
// outside the enum.
const char* outline(Icon icon)
{
    switch (icon) {
    case Icon::Cart:
        return R"(<path d="M3 4h2l2.4 10.2a1 1 0 0 0 1 .8h8.9a1 1 0 0 0 1-.8L20 8H6.2"/><circle cx="9.5" cy="19" r="1.5"/><circle cx="17" cy="19" r="1.5"/>)";
    case Icon::Upload:
        return ui::glyph::kUpload;
    case Icon::Calendar:
        return ui::glyph::kCalendar;
    case Icon::Plus:
        return ui::glyph::kPlus;
    case Icon::Minus:
        return ui::glyph::kMinus;
    case Icon::Delete:
        return ui::glyph::kTrash;
    case Icon::Close:
        return ui::glyph::kClose;
    case Icon::Search:
        return ui::glyph::kSearch;
    case Icon::Store:
        return R"(<path d="M4 9l1.5-5h13L20 9"/><path d="M4 9a2.7 2.7 0 0 0 5.3 0 2.7 2.7 0 0 0 5.4 0A2.7 2.7 0 0 0 20 9"/><path d="M5 11v9h14v-9M10 20v-5h4v5"/>)";
    case Icon::ChevronRight:
        return ui::glyph::kChevronRight;
    case Icon::ChevronDown:
        return ui::glyph::kChevronDown;
    case Icon::Pdf:
        return R"(<path d="M6 3h8l4 4v14H6z"/><path d="M14 3v4h4"/><path d="M9 13h6M9 17h4"/>)";
    case Icon::Eye:
        return ui::glyph::kEye;
    case Icon::Download:
        return R"(<path d="M12 4v12M7 11l5 5 5-5"/><path d="M4 20h16"/>)";
    case Icon::Share:
        return R"(<circle cx="18" cy="5.5" r="2.5"/><circle cx="6" cy="12" r="2.5"/><circle cx="18" cy="18.5" r="2.5"/><path d="M8.2 10.8l7.6-4.1M8.2 13.2l7.6 4.1"/>)";
    case Icon::Edit:
        return ui::glyph::kPencil;
    case Icon::More:
        return ui::glyph::kMoreVertical;
    case Icon::Return:
        return R"(<path d="M9 14L4 9l5-5"/><path d="M4 9h10a6 6 0 0 1 0 12h-3"/>)";
    case Icon::Refresh:
        return ui::glyph::kRefresh;
    case Icon::Sheet:
        return R"(<rect x="4" y="3" width="16" height="18" rx="2"/><path d="M4 9h16M4 15h16M10 3v18"/>)";
    case Icon::FileUpload:
        return R"(<path d="M6 3h8l4 4v14H6z"/><path d="M14 3v4h4"/><path d="M12 18v-6M9.5 14.5L12 12l2.5 2.5"/>)";
    case Icon::Barcode:
        return ui::glyph::kBarcode;
    }
    return "";
}

// White stays the text colour when the button is disabled; only the fill changes to show that
// state.
QPushButton* primaryButton(const QString& text, QWidget* parent)
{
    auto* button = ui::styledButton(text,
        {.fill = ui::role::kAccent, .text = Qt::white, .paddingVertical = 8, .paddingHorizontal = 22, .fontSize = 14,
            .fontWeight = 600, .hoverFill = ui::role::kAccentHover, .disabledFill = ui::role::kAccentDisabled,
            .disabledText = Qt::white, .minimumHeight = 42},
        parent);
    // The keyboard focus shows (Tab, Backtab): the style sheet draws no focus of its own.
    FocusRing::attach(button, kFocusRing, 10);
    return button;
}

// Shares the height, padding and font of primaryButton, so the two line up side by side. A change
// to those numbers in one belongs in the other too.
QPushButton* secondaryButton(const QString& text, QWidget* parent)
{
    auto* button = ui::styledButton(text,
        {.fill = Qt::white, .text = ui::role::kInk, .borderWidth = 1, .border = ui::role::kBorder,
            .paddingVertical = 8, .paddingHorizontal = 22, .fontSize = 14, .fontWeight = 600,
            .hoverFill = ui::role::kSurface, .minimumHeight = 42},
        parent);
    // The keyboard focus shows (Tab, Backtab): the style sheet draws no focus of its own.
    FocusRing::attach(button, kFocusRing, 10);
    return button;
}

// The 32 pixel square is used up exactly: a 16 pixel icon, 7 of padding and 1 of border on both
// sides, 16 + 14 + 2 = 32. Changing one of these means adjusting the others, or the icon loses its
// room.
QToolButton* actionButton(Icon glyph, const QColor& color, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setCursor(Qt::PointingHandCursor);
    // The colour is painted into the pixmap here, so recolouring the button later takes a new icon
    // as well as a new style sheet.
    button->setIcon(QIcon(pixmap(glyph, color, 16)));
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(32, 32);
    // The three tints fill the background, the border and the hover background in that order. The
    // menu indicator is hidden because a button with a menu would otherwise show an arrow beside
    // its icon.
    button->setStyleSheet(QStringLiteral(
        "QToolButton { background: %1; border: 1px solid %2; border-radius: 8px; padding: 7px; }"
        "QToolButton:hover { background: %3; }"
        "QToolButton::menu-indicator { image: none; }")
                              .arg(ui::css(ui::tint(color, 0.10)), ui::css(ui::tint(color, 0.20)),
                                  ui::css(ui::tint(color, 0.18))));
    // The keyboard focus shows (Tab, Backtab): the style sheet draws no focus of its own.
    FocusRing::attach(button, kFocusRing, 8);
    return button;
}

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 16px; font-weight: 700; padding-top: 6px;")
                             .arg(ui::role::kInk.name()));
    return label;
}

QFrame* card(const QString& name, QWidget* parent)
{
    return ui::card(name, parent, 14);
}

// Replaces any style sheet the field had before. The focus and read-only rules set different
// properties, so a focused read-only field shows both the accent border and the surface
// background.
void styleInput(QLineEdit* edit)
{
    edit->setMinimumHeight(38);
    edit->setStyleSheet(QStringLiteral(
        "QLineEdit { background: white; border: 1px solid %1; border-radius: 10px; padding: 0 10px;"
        " font-size: 14px; color: %2; }"
        "QLineEdit:focus { border: 1.5px solid %3; }"
        "QLineEdit:read-only { background: %4; }")
                            .arg(ui::role::kBorder.name(), ui::role::kInk.name(), ui::role::kAccent.name(),
                                ui::role::kSurface.name()));
}

// Uses the same height, border, radius and font as styleInput, so that fields and drop-downs in
// one row match.
void styleCombo(QComboBox* combo)
{
    combo->setMinimumHeight(38);
    combo->setStyleSheet(QStringLiteral(
        "QComboBox { background: white; border: 1px solid %1; border-radius: 10px; padding: 0 10px;"
        " font-size: 14px; color: %2; }"
        "QComboBox:focus { border: 1.5px solid %3; }")
                             .arg(ui::role::kBorder.name(), ui::role::kInk.name(), ui::role::kAccent.name()));
}

} // namespace orvella::purchases::purchase_style
