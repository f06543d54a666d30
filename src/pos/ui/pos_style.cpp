/*
 * Gives the point-of-sale widgets one common look: icons, buttons, badges, cards and labels. An
 * Icon value is turned into SVG shapes by outline, drawn in a colour by pixmap and wrapped by
 * icon, which the icon buttons use. The filled and outlined button makers create a plain button
 * and pass it to the matching style function, so an existing button can be given the same look.
 * The functions keep no state, and the widgets they create belong to the parent passed in.
 */
#include "pos/ui/pos_style.h"

#include "core/ui/button_look.h"
#include "core/ui/outline_glyphs.h"
#include "core/ui/panel_parts.h"
#include "core/widgets/outline_icon.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace orvella::pos::pos_style {

namespace {

// Returns only the inner shapes, without an svg element around them; pixmap passes them on to be
// drawn. The shared glyphs come from the core set, and the others are written out here.
const char* outline(Icon icon)
{
    switch (icon) {
    case Icon::Search:
        return ui::glyph::kSearch;
    case Icon::Close:
        return ui::glyph::kClose;
    case Icon::Plus:
        return ui::glyph::kPlus;
    case Icon::Minus:
        return ui::glyph::kMinus;
    case Icon::Refresh:
        return ui::glyph::kRefresh;
    case Icon::Barcode:
        return R"(<path d="M4 6v12M7 6v12M10 6v12M14 6v12M16 6v12M20 6v12"/>)";
    case Icon::Cart:
        return R"(<path d="M3 4h2l2.4 10.2a1 1 0 0 0 1 .8h8.9a1 1 0 0 0 1-.8L20 8H6.2"/><circle cx="9" cy="19" r="1.5"/><circle cx="17" cy="19" r="1.5"/>)";
    case Icon::Grid:
        return R"(<rect x="4" y="4" width="6.5" height="6.5" rx="1"/><rect x="13.5" y="4" width="6.5" height="6.5" rx="1"/><rect x="4" y="13.5" width="6.5" height="6.5" rx="1"/><rect x="13.5" y="13.5" width="6.5" height="6.5" rx="1"/>)";
    case Icon::Truck:
        return R"(<path d="M3 6h11v9H3zM14 9h4l3 3v3h-7"/><circle cx="7" cy="17.5" r="1.8"/><circle cx="17" cy="17.5" r="1.8"/>)";
    case Icon::Trash:
        return ui::glyph::kTrash;
    case Icon::Person:
        return ui::glyph::kPerson;
    case Icon::PersonFilled:
        // The fill is named currentColor because the shape must be solid in the icon's colour;
        // pixmap puts the real colour in its place.
        return R"(<circle cx="12" cy="8" r="4" fill="currentColor"/><path d="M4 21c0-4.4 3.6-7 8-7s8 2.6 8 7z" fill="currentColor"/>)";
    case Icon::PersonAdd:
        return R"(<circle cx="10" cy="8" r="4"/><path d="M2 21c0-4.4 3.6-7 8-7 1.6 0 3 .3 4.2.9"/><path d="M19 14v6M16 17h6"/>)";
    case Icon::People:
        return ui::glyph::kPeople;
    case Icon::Phone:
        return R"(<path d="M5 4h4l2 5-2.5 1.5a11 11 0 0 0 5 5L15 13l5 2v4a1 1 0 0 1-1 1A16 16 0 0 1 4 5a1 1 0 0 1 1-1z"/>)";
    case Icon::Check:
        return ui::glyph::kCheck;
    case Icon::ArrowBack:
        return R"(<path d="M19 12H5M11 6l-6 6 6 6"/>)";
    case Icon::ArrowForward:
        return ui::glyph::kChevronRight;
    case Icon::ChevronDown:
        return ui::glyph::kChevronDown;
    case Icon::Store:
        return R"(<path d="M4 10v10h16V10M3 5h18l-1.5 5h-15z"/><path d="M9 20v-6h6v6"/>)";
    case Icon::Branch:
        return R"(<circle cx="6" cy="5" r="2"/><circle cx="6" cy="19" r="2"/><circle cx="18" cy="8" r="2"/><path d="M6 7v10M18 10c0 5-12 3-12 7"/>)";
    case Icon::Box:
        return R"(<path d="M12 3l8 4.5v9L12 21l-8-4.5v-9z"/><path d="M4 7.5l8 4.5 8-4.5M12 12v9"/>)";
    case Icon::Block:
        return R"(<circle cx="12" cy="12" r="8"/><path d="M6.5 6.5l11 11"/>)";
    case Icon::Receipt:
        return R"(<path d="M6 3h12v18l-3-2-3 2-3-2-3 2z"/><path d="M9 8h6M9 12h6M9 16h4"/>)";
    case Icon::Print:
        return ui::glyph::kPrinter;
    case Icon::Warning:
        return R"(<path d="M12 4l9 16H3z"/><path d="M12 10v4M12 17v.5"/>)";
    case Icon::Info:
        return R"(<circle cx="12" cy="12" r="9"/><path d="M12 11v6M12 7.5v.5"/>)";
    case Icon::SearchOff:
        return R"(<circle cx="11" cy="11" r="6"/><path d="M16 16l4 4M8.5 8.5l5 5M13.5 8.5l-5 5"/>)";
    case Icon::Tag:
        return R"(<path d="M3 12V4h8l10 10-8 8z"/><circle cx="7.5" cy="8" r="1.3"/>)";
    }
    // Reached only by a value outside the enum. As the switch has no default, compilers that check
    // enum switches can point out a new Icon without a case.
    return "";
}

} // namespace

QPixmap pixmap(Icon icon, const QColor& color, int size)
{
    QByteArray svg(outline(icon));
    // Colours written inside the shapes are replaced as text before drawing: with pure red,
    // fill="currentColor" becomes fill="#ff0000". QColor::name leaves out the alpha, so such a
    // fill is opaque even for a translucent colour.
    svg.replace("currentColor", color.name().toLatin1());
    return outlineIconPixmap(svg, color, size, 1.8);
}

QIcon icon(Icon icon, const QColor& color)
{
    // Drawn once at 24 pixels. QIcon scales a pixmap down for smaller sizes but not up for larger
    // ones.
    return QIcon(pixmap(icon, color, 24));
}

void styleFilled(QPushButton* button, const QColor& color, int radius)
{
    // The hover colour is derived from the fill: lighter(115) multiplies the brightness by 1.15,
    // so a value of 200 becomes 230. The focus border is a tint of white because one in the
    // button's own colour would not show against the fill.
    ui::applyButtonLook(button,
        {.fill = color, .text = Qt::white, .radius = radius, .paddingVertical = 6, .paddingHorizontal = 14,
            .fontWeight = 600, .hoverFill = color.lighter(115), .focusBorderWidth = 2,
            .focusBorder = ui::tint(Qt::white, 0.7), .disabledFill = QColor(0xCB, 0xD5, 0xE1),
            .disabledText = Qt::white});
}

void styleOutlined(QPushButton* button, const QColor& color, int radius)
{
    // Uses the same padding as the filled button, so the two match side by side. Here the colour
    // goes to the text and border, and the focus shows as the border growing from 1 to 2. Disabled
    // colours are not given and keep the look's defaults.
    ui::applyButtonLook(button,
        {.fill = Qt::white, .text = color, .borderWidth = 1, .border = color, .radius = radius,
            .paddingVertical = 6, .paddingHorizontal = 14, .fontWeight = 600, .hoverFill = ui::tint(color, 0.08),
            .focusBorderWidth = 2, .focusBorder = color});
}

QPushButton* filledButton(const QString& text, QWidget* parent, const QColor& color)
{
    auto* button = new QPushButton(text, parent);
    styleFilled(button, color);
    return button;
}

QPushButton* outlinedButton(const QString& text, QWidget* parent, const QColor& color)
{
    auto* button = new QPushButton(text, parent);
    styleOutlined(button, color);
    return button;
}

QPushButton* textButton(const QString& text, const QColor& color, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    // Both values go into one arg call, which fills %1 and %2 in a single pass. The hover
    // background is a faint tint of the text colour, so one colour is enough to style the button.
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; font-weight: 600;"
                                         " padding: 2px 6px; }"
                                         "QPushButton:hover { background: %2; border-radius: 6px; }")
                              .arg(color.name(), ui::css(ui::tint(color, 0.08))));
    return button;
}

// The first parameter is not called icon because that would hide the icon function used below.
QToolButton* iconButton(Icon which, const QString& tooltip, QWidget* parent, int size)
{
    auto* button = new QToolButton(parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(tooltip);
    button->setIcon(icon(which, ui::role::kAccent));
    // Leaves 5 pixels on each side of the picture: a button of 34 gets a 24 pixel icon, the size
    // at which it was drawn. The size must be above 10 for anything to show.
    button->setIconSize(QSize(size - 10, size - 10));
    button->setFixedSize(size, size);
    button->setAutoRaise(true);
    return button;
}

namespace {

// The point of sale's badge: small and tight, to fit a product tile.
constexpr ui::BadgeLook kBadgeLook { .radius = 6, .paddingVertical = 1, .paddingHorizontal = 6, .fontSize = 11,
    .weight = 600, .tintAlpha = 0.12, .centred = false };

} // namespace

void styleBadge(QLabel* label, const QColor& color)
{
    // The label's present text is passed back in, so set the text first and then call this. It
    // shares kBadgeLook with badge, so a restyled label matches a new one.
    ui::setBadge(label, label->text(), color, kBadgeLook);
}

QLabel* badge(const QString& text, const QColor& color, QWidget* parent)
{
    return ui::badge(text, color, parent, kBadgeLook);
}

// The card comes back empty and without a layout; the caller adds both.
QWidget* card(const QString& objectName, QWidget* parent, int radius)
{
    auto* frame = new QWidget(parent);
    ui::styleAsCard(frame, objectName, Qt::white, radius);
    return frame;
}

QLabel* label(const QString& text, int pixelSize, int weight, const QColor& color, QWidget* parent)
{
    auto* out = new QLabel(text, parent);
    // The font and palette are copied from the label and changed in part, so the family and the
    // other colours stay as they were.
    QFont font = out->font();
    font.setPixelSize(pixelSize);
    // The weight is a number on Qt's scale from 1 to 1000, where 400 is normal, 500 medium and 700
    // bold. The cast does not check it.
    font.setWeight(QFont::Weight(weight));
    out->setFont(font);
    QPalette palette = out->palette();
    // WindowText is the role in which a QLabel draws plain text by default.
    palette.setColor(QPalette::WindowText, color);
    out->setPalette(palette);
    return out;
}

} // namespace orvella::pos::pos_style
