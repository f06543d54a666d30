/*
 * Builds the widgets and icon outlines that the users pages share, so one place sets their
 * colours, sizes and margins. Icons start as SVG fragments picked by enum value, which the shared
 * glyph code turns into pixmaps for the title bar and the heading rows. The three buttons differ
 * only in the colours they hand to one common look. The page body and the bottom bar return the
 * widget together with its layout, so callers fill the layout and never build it. Nothing here
 * keeps state between calls.
 */
#include "users/ui/users_style.h"

#include "core/ui/button_look.h"
#include "core/ui/endless_bar.h"
#include "core/ui/layout_kit.h"
#include "core/ui/message_label.h"
#include "core/ui/outline_glyphs.h"
#include "core/ui/style_kit.h"
#include "core/ui/text_look.h"
#include "core/ui/theme_roles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvella::users::style {

// Each result is a run of bare SVG elements without an enclosing svg tag, in single-quoted
// attributes so they fit a C string. The paths written out here stay within 0 to 24 on both axes,
// and a new one should keep to that to match the others in size. The pointers are to constants, so
// nobody frees them.
const char* outline(Icon icon)
{
    // There is no default label, so a compiler that checks enum switches can point out an icon
    // added without an outline.
    switch (icon) {
    case Icon::Shop:
        return "<path d='M3 9l1.5-5h15L21 9'/><path d='M3 9h18v2a3 3 0 0 1-6 0 3 3 0 0 1-6 0 3 3 0 0 1-6 "
               "0z'/>"
               "<path d='M5 13v7h14v-7'/><path d='M10 20v-5h4v5'/>";
    case Icon::CheckCircle:
        return "<circle cx='12' cy='12' r='9'/><path d='M8 12.5l2.7 2.7L16.5 9.5'/>";
    case Icon::Swap:
        return "<path d='M4 8h14l-3-3'/><path d='M20 16H6l3 3'/>";
    case Icon::Logout:
        return "<path d='M10 4H6a2 2 0 0 0-2 2v12a2 2 0 0 0 2 2h4'/><path d='M15 8l4 4-4 4'/>"
               "<path d='M19 12H9'/>";
    case Icon::Edit:
        return ui::glyph::kPencil;
    case Icon::Delete:
        return "<path d='M4 7h16'/><path d='M9 7V4h6v3'/><path d='M6 7l1 13h10l1-13'/><path d='M10 11v6'/>"
               "<path d='M14 11v6'/>";
    case Icon::More:
        return ui::glyph::kMoreVertical;
    case Icon::Admin:
        return "<path d='M12 3l7 3v5c0 4.5-3 8-7 10-4-2-7-5.5-7-10V6z'/><circle cx='12' cy='10' r='2.5'/>"
               "<path d='M8 16c1-2 2.5-3 4-3s3 1 4 3'/>";
    case Icon::Analytics:
        return "<path d='M4 20V4'/><path d='M4 20h16'/><path d='M8 16v-4'/><path d='M12 16V8'/><path d='M16 "
               "16v-6'/>";
    case Icon::Chevron:
        return "<path d='M9 5l7 7-7 7'/>";
    case Icon::Plus:
        return "<path d='M12 5v14'/><path d='M5 12h14'/>";
    case Icon::AddBusiness:
        return "<path d='M3 9l1.5-5h11L17 9'/><path d='M3 9h14'/><path d='M5 9v11h8'/><path d='M19 14v6'/>"
               "<path d='M16 17h6'/>";
    case Icon::Business:
        return "<path d='M4 20V6l6-2v16'/><path d='M10 9h10v11'/><path d='M2 20h20'/><path d='M13 13h4'/>"
               "<path d='M13 16h4'/>";
    case Icon::Search:
        return "<circle cx='11' cy='11' r='6.5'/><path d='M16 16l4.5 4.5'/>";
    case Icon::Close:
        return "<path d='M6 6l12 12'/><path d='M18 6L6 18'/>";
    case Icon::Eye:
        return "<path d='M2 12s3.5-7 10-7 10 7 10 7-3.5 7-10 7S2 12 2 12z'/><circle cx='12' cy='12' r='3'/>";
    case Icon::EyeOff:
        return "<path d='M2 12s3.5-7 10-7c2 0 3.7.7 5.1 1.6'/><path d='M22 12s-3.5 7-10 7c-2 "
               "0-3.7-.7-5.1-1.6'/>"
               "<path d='M3 3l18 18'/>";
    case Icon::Check:
        return ui::glyph::kCheck;
    case Icon::Phone:
        return ui::glyph::kPhone;
    case Icon::Mail:
        return "<rect x='3' y='5' width='18' height='14' rx='2'/><path d='M3.5 6.5L12 13l8.5-6.5'/>";
    case Icon::Pin:
        return ui::glyph::kLocation;
    }
    // Reached only by a value that is no enumerator, such as a cast integer; it gives an empty
    // outline, not a null pointer.
    return "";
}

namespace {

// A button of the users pages in a fill with its text colour and border.
ui::ButtonLook buttonLook(const QColor& fill, const QColor& text, const QColor& border)
{
    // Only the fill, the text and the border vary; the disabled colours are common, so a disabled
    // button looks the same whichever kind it is. Designated initialisers must follow the order in
    // which ButtonLook declares its fields.
    return {.fill = fill, .text = text, .borderWidth = 1, .border = border, .paddingVertical = 8,
        .paddingHorizontal = 18, .fontSize = 14, .fontWeight = 600, .focusBorderWidth = 2,
        .focusBorder = ui::role::kTitle, .disabledFill = ui::role::kBorderStrong, .disabledText = Qt::white,
        .disabledBorder = ui::role::kBorderStrong, .minimumHeight = 40};
}

} // namespace

// The border repeats the fill colour, so no edge shows, yet the button keeps the same 1 pixel
// border and outer size as the white one beside it.
QPushButton* primaryButton(const QString& text, QWidget* parent)
{
    return ui::styledButton(text, buttonLook(ui::role::kPrimary, Qt::white, ui::role::kPrimary), parent);
}

// The only one of the three whose border differs from its fill, because white on a white bar would
// have no visible edge.
QPushButton* secondaryButton(const QString& text, QWidget* parent)
{
    return ui::styledButton(text, buttonLook(Qt::white, ui::role::kInk, ui::role::kBorder), parent);
}

QPushButton* dangerButton(const QString& text, QWidget* parent)
{
    return ui::styledButton(text, buttonLook(ui::role::kDanger, Qt::white, ui::role::kDanger), parent);
}

// The bar owns both labels. The pointer handed back through titleLabel is for changing the title
// later and is valid only as long as the bar lives.
QWidget* titleBar(Icon which, const QString& title, QWidget* parent, QLabel** titleLabel)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("usersTitleBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the background and the border line on the bar itself; a rule without a
    // selector would pass to the labels inside it too.
    bar->setStyleSheet(QStringLiteral("#usersTitleBar { background: white; border-bottom: 1px solid %1; }")
                           .arg(ui::role::kBorder.name()));
    auto* row = ui::row(bar, {20, 10, 20, 10}, 10);
    auto* glyph = new QLabel(bar);
    glyph->setPixmap(pixmap(which, ui::role::kPrimary, 24));
    row->addWidget(glyph);
    auto* text = ui::plainLabel(title, bar);
    text->setObjectName(QStringLiteral("pageTitle"));
    ui::setTextLook(text, 18, 700, ui::role::kInk);
    row->addWidget(text);
    // Takes up the spare width, so the title stays left and a widget added to the bar's layout
    // afterwards lands at the right end.
    row->addStretch(1);
    if (titleLabel)
        *titleLabel = text;
    return bar;
}

// The layout comes back without an owner, so the caller has to add it to another layout or widget;
// the two labels already belong to parent.
QHBoxLayout* headingRow(Icon icon, int size, const QString& title, const QString& objectName, QWidget* parent)
{
    auto* header = new QHBoxLayout;
    auto* picture = new QLabel(parent);
    picture->setPixmap(pixmap(icon, ui::role::kPrimary, size));
    header->addWidget(picture);
    auto* heading = ui::plainLabel(title, parent);
    heading->setObjectName(objectName);
    ui::setTextLook(heading, 17, 700, ui::role::kInk);
    header->addWidget(heading);
    header->addStretch(1);
    return header;
}

// The widget is made without a parent, so the caller must place it in one or delete it. The name
// also goes into the style sheet as an id selector, so it has to be a plain identifier without
// spaces.
PageBody pageBody(const QString& objectName)
{
    auto* body = new QWidget;
    body->setObjectName(objectName);
    body->setAttribute(Qt::WA_StyledBackground);
    body->setStyleSheet(QStringLiteral("#%1 { background: %2; }").arg(objectName, ui::role::kSurface.name()));
    auto* column = ui::column(body, {0, 0, 0, 0}, 0);
    return { body, column };
}

// The name serves as the id selector as well, as in pageBody, so the white fill and the top line
// stay off the buttons put into the row.
BottomBar bottomBar(const QString& objectName, QWidget* parent)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(objectName);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#%1 { background: white; border-top: 1px solid %2; }")
                           .arg(objectName, ui::role::kBorder.name()));
    auto* row = ui::row(bar, {24, 10, 24, 10});
    row->addStretch(1);
    return { bar, row };
}

QProgressBar* busyBar(QWidget* parent)
{
    QProgressBar* bar = ui::endlessBar(parent);
    // Fixed in both directions, so a layout can position the bar but not stretch it across the
    // page.
    bar->setFixedSize(160, 6);
    return bar;
}

QLabel* errorText(const QString& objectName, QWidget* parent)
{
    QLabel* label = ui::messageLabel(objectName, parent);
    // This replaces the label's whole style sheet, so a later call to setStyleSheet has to repeat
    // the colour and the size.
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(ui::role::kDanger.name()));
    return label;
}

} // namespace orvella::users::style
