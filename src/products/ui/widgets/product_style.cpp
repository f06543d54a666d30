/*
 * Gives the product screens their common look: the outline drawings of their icons, and factories
 * for buttons, badges, cards, centred texts and search fields. Most factories fill in a look and
 * pass it to the shared ui helpers, while iconButton and styleSearchField write their style sheets
 * themselves. Colours come mainly from ui::role, so a change there reaches these widgets when they
 * are next built.
 */
#include "products/ui/widgets/product_style.h"

#include "core/ui/button_look.h"
#include "core/ui/outline_glyphs.h"
#include "core/widgets/outline_icon.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace orvella::products::style {

// Gives the shapes of an icon as an SVG fragment, without a root element, stroke or colour;
// whoever draws it has to supply those. The inline drawings are string literals, so the caller
// must not free the result.
const char* outline(Icon icon)
{
    // There is no default case, which lets a compiler warn when a new Icon value has no drawing
    // here.
    switch (icon) {
    case Icon::Box:
        return R"(<path d="M3 7.5L12 3l9 4.5v9L12 21l-9-4.5z"/><path d="M3 7.5L12 12l9-4.5M12 12v9"/>)";
    case Icon::Upload:
        return ui::glyph::kUpload;
    case Icon::Download:
        return R"(<path d="M12 4v12M7 11l5 5 5-5"/><path d="M4 15v4a1 1 0 0 0 1 1h14a1 1 0 0 0 1-1v-4"/>)";
    case Icon::Plus:
        return ui::glyph::kPlus;
    case Icon::Minus:
        return ui::glyph::kMinus;
    case Icon::Refresh:
        return ui::glyph::kRefresh;
    case Icon::More:
        return R"(<circle cx="5" cy="12" r="1"/><circle cx="12" cy="12" r="1"/><circle cx="19" cy="12" r="1"/>)";
    case Icon::MoreVertical:
        return ui::glyph::kMoreVertical;
    case Icon::Search:
        return ui::glyph::kSearch;
    case Icon::Scan:
        return R"(<path d="M4 8V5a1 1 0 0 1 1-1h3M16 4h3a1 1 0 0 1 1 1v3M20 16v3a1 1 0 0 1-1 1h-3M8 20H5a1 1 0 0 1-1-1v-3"/><path d="M8 8v8M11 8v8M14 8v8M17 8v8"/>)";
    case Icon::Close:
        return ui::glyph::kClose;
    case Icon::Filter:
        return R"(<path d="M4 5h16l-6 7.5V19l-4 1.5v-8z"/>)";
    case Icon::Pdf:
        return R"(<path d="M6 3h8l5 5v12a1 1 0 0 1-1 1H6a1 1 0 0 1-1-1V4a1 1 0 0 1 1-1z"/><path d="M14 3v5h5"/><path d="M8.5 16h7M8.5 12.5h7"/>)";
    case Icon::Sheet:
        return R"(<rect x="4" y="4" width="16" height="16" rx="1.5"/><path d="M4 9.5h16M4 15h16M10 4v16"/>)";
    case Icon::Printer:
        return ui::glyph::kPrinter;
    case Icon::Edit:
        return R"(<path d="M5 19l1-4L15.5 5.5a2.1 2.1 0 0 1 3 3L9 18z"/><path d="M13.5 7.5l3 3"/>)";
    case Icon::Delete:
        return ui::glyph::kTrash;
    case Icon::Eye:
        return ui::glyph::kEye;
    case Icon::Cloud:
        return R"(<path d="M7 18a4.5 4.5 0 0 1-.6-9A6 6 0 0 1 18 9.5a4.3 4.3 0 0 1-.5 8.5z"/><path d="M12 16v-5M9.5 13l2.5-2.5 2.5 2.5"/>)";
    case Icon::Folder:
        return R"(<path d="M3 7a1 1 0 0 1 1-1h5l2 2h9a1 1 0 0 1 1 1v9a1 1 0 0 1-1 1H4a1 1 0 0 1-1-1z"/>)";
    case Icon::Tag:
        return R"(<path d="M3 12V4h8l9 9-8 8z"/><circle cx="7.5" cy="8.5" r="1.3"/>)";
    case Icon::Layers:
        return R"(<path d="M12 4l9 4.5-9 4.5-9-4.5z"/><path d="M3 13l9 4.5 9-4.5"/>)";
    case Icon::Ruler:
        return R"(<path d="M3 16L16 3l5 5L8 21z"/><path d="M7 12l2 2M10 9l2 2M13 6l2 2"/>)";
    case Icon::Shelf:
        return R"(<path d="M4 4v16M20 4v16M4 9h16M4 15h16"/>)";
    case Icon::Rack:
        return R"(<rect x="4" y="3" width="16" height="18" rx="1.5"/><path d="M4 9h16M4 15h16"/>)";
    case Icon::Variations:
        return R"(<circle cx="7" cy="7" r="3"/><circle cx="17" cy="7" r="3"/><circle cx="7" cy="17" r="3"/><circle cx="17" cy="17" r="3"/>)";
    case Icon::Barcode:
        return ui::glyph::kBarcode;
    case Icon::Settings:
        return R"(<circle cx="12" cy="12" r="3"/><path d="M12 3v3M12 18v3M3 12h3M18 12h3M5.6 5.6l2.1 2.1M16.3 16.3l2.1 2.1M5.6 18.4l2.1-2.1M16.3 7.7l2.1-2.1"/>)";
    case Icon::Stock:
        return R"(<path d="M3 20h18"/><rect x="5" y="11" width="4" height="9"/><rect x="10" y="7" width="4" height="13"/><rect x="15" y="4" width="4" height="16"/>)";
    case Icon::Category:
        return R"(<rect x="4" y="4" width="7" height="7" rx="1.5"/><rect x="13" y="4" width="7" height="7" rx="1.5"/><rect x="4" y="13" width="7" height="7" rx="1.5"/><rect x="13" y="13" width="7" height="7" rx="1.5"/>)";
    }
    // Reached only by a value outside the cases above, which gets an empty drawing instead of
    // undefined behaviour.
    return "";
}

namespace {

// A rounded button in a fill with its text colour and the fill it takes under the pointer.
ui::ButtonLook buttonLook(const QColor& fill, const QColor& text, const QColor& hover)
{
    // Designated initialisers must follow the order in which ButtonLook declares its members.
    // Members not named here, such as the border, keep their defaults.
    return {.fill = fill, .text = text, .paddingHorizontal = 16, .fontSize = 14, .fontWeight = 600,
        .hoverFill = hover, .disabledFill = ui::role::kMuted, .minimumHeight = 40};
}

} // namespace

QPushButton* primaryButton(const QString& text, QWidget* parent)
{
    return ui::styledButton(text, buttonLook(ui::role::kAccent, Qt::white, ui::role::kAccent.lighter(125)), parent);
}

// Starts from the shared look so that size and font match the filled buttons, then adds the border
// that buttonLook does not set.
QPushButton* outlinedButton(const QString& text, QWidget* parent)
{
    ui::ButtonLook look = buttonLook(Qt::white, ui::role::kAccent, ui::tint(ui::role::kAccent, 0.06));
    look.borderWidth = 1;
    look.border = ui::role::kAccent;
    return ui::styledButton(text, look, parent);
}

// darker(115) divides the brightness by 1.15, so a value of 230 drops to 200 under the pointer;
// primaryButton goes the other way and brightens its fill.
QPushButton* dangerButton(const QString& text, QWidget* parent)
{
    return ui::styledButton(text, buttonLook(ui::role::kDanger, Qt::white, ui::role::kDanger.darker(115)), parent);
}

// Makes a square button whose proportions follow from size; color applies to the glyph alone,
// while border and hover fill are the same for all such buttons.
QToolButton* iconButton(Icon glyph, const QColor& color, const QString& tooltip, int size, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(icon(glyph, color));
    // Multiplies before dividing, because 10 / 19 is 0 in whole numbers. Size 38 gives an icon of
    // 20 and, from size / 4 below, a corner radius of 9.
    button->setIconSize(QSize(size * 10 / 19, size * 10 / 19));
    button->setFixedSize(size, size);
    button->setToolTip(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QToolButton { background: white; border: 1px solid %1; border-radius: %2px; }"
                       "QToolButton:hover { background: %3; }")
            .arg(ui::role::kBorder.name())
            .arg(size / 4)
            .arg(ui::css(ui::tint(ui::role::kAccent, 0.06))));
    return button;
}

namespace {

// The product screens' badge: a little rounder and larger than the other screens'.
constexpr ui::BadgeLook kBadgeLook { .radius = 9, .paddingVertical = 2, .paddingHorizontal = 9, .fontSize = 12,
    .weight = 600, .tintAlpha = 0.12, .centred = false };

} // namespace

QLabel* badge(const QString& text, const QColor& color, QWidget* parent)
{
    return ui::badge(text, color, parent, kBadgeLook);
}

// Passes the same kBadgeLook as badge(), so a label made there keeps its shape when its text or
// colour changes.
void setBadge(QLabel* badge, const QString& text, const QColor& color)
{
    ui::setBadge(badge, text, color, kBadgeLook);
}

QFrame* card(const QString& objectName, QWidget* parent)
{
    return ui::card(objectName, parent, 16);
}

QLabel* centredText(const QString& text, QWidget* parent)
{
    auto* label = ui::centredMessage({}, parent);
    label->setText(text);
    return label;
}

// The rules name QLineEdit, so they reach field itself if it is one, or line edits inside it; a
// widget of another kind gets just the minimum height. A style sheet set on field earlier is
// replaced.
void styleSearchField(QWidget* field)
{
    field->setMinimumHeight(44);
    field->setStyleSheet(
        QStringLiteral("QLineEdit { background: white; border: 1px solid %1; border-radius: 12px;"
                       " padding: 0 8px; font-size: 14px; }"
                       "QLineEdit:focus { border: 1.5px solid %2; }")
            .arg(ui::role::kBorder.name(), ui::role::kAccent.name()));
}

} // namespace orvella::products::style
