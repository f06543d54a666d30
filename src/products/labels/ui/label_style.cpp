/*
 * Supplies the icon outlines and the style sheets that the label widgets share. outline() maps an
 * Icon to SVG elements without the enclosing svg tag, and the icon() and pixmap() taken in by the
 * header turn an Icon and a colour into something to show. Colours come from the theme roles.
 */
#include "products/labels/ui/label_style.h"

#include "core/ui/outline_glyphs.h"
#include "core/widgets/outline_icon.h"

#include <QPushButton>

namespace orvella::products::labels::label_style {

const char* outline(Icon icon)
{
    switch (icon) {
    case Icon::Search:
        return ui::glyph::kSearch;
    case Icon::Settings:
        return ui::glyph::kGear;
    case Icon::ChevronDown:
        return ui::glyph::kChevronDown;
    case Icon::ChevronUp:
        // Runs from (6,15) up to (12,9) and down to (18,15); y grows downwards in SVG.
        return R"(<path d="M6 15l6-6 6 6"/>)";
    case Icon::Delete:
        return ui::glyph::kTrash;
    case Icon::Eye:
        return R"(<path d="M2 12s3.6-6.5 10-6.5S22 12 22 12s-3.6 6.5-10 6.5S2 12 2 12z"/><circle cx="12" cy="12" r="3"/>)";
    case Icon::Print:
        return R"(<path d="M7 9V3h10v6"/><rect x="3" y="9" width="18" height="8" rx="2"/><path d="M7 14h10v7H7z"/>)";
    case Icon::Download:
        return R"(<path d="M12 3v12M7 10l5 5 5-5"/><path d="M4 17v3h16v-3"/>)";
    case Icon::Box:
        return R"(<path d="M3 7.5L12 3l9 4.5v9L12 21l-9-4.5z"/><path d="M3 7.5l9 4.5 9-4.5M12 12v9"/>)";
    case Icon::Picture:
        return ui::glyph::kPicture;
    }
    // Reached for a value that is no enumerator. With no default case above, a compiler can warn
    // when a new Icon lacks its outline.
    return "";
}

QPushButton* actionButton(const QString& text, Icon glyph, QWidget* parent)
{
    // The parameter is called glyph here because one named icon would hide the icon() function
    // this line calls.
    auto* button = new QPushButton(icon(glyph, Qt::white), text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(42);
    button->setIconSize(QSize(18, 18));
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 10px;"
                       " padding: 8px 20px; font-size: 14px; font-weight: 600; }"
                       "QPushButton:hover { background: %2; }"
                       "QPushButton:disabled { background: %3; }")
            .arg(ui::role::kAccent.name(), ui::role::kAccent.lighter(130).name(), ui::role::kMuted.name()));
    return button;
}

QString fieldStyle()
{
    return QStringLiteral("QLineEdit { background: white; border: 1px solid %1; border-radius: 10px; padding: 0 10px;"
                          " font-size: 14px; color: %2; }"
                          "QLineEdit:focus { border: 1.5px solid %3; }")
        .arg(ui::role::kBorder.darker(110).name(), ui::role::kInk.name(), ui::role::kAccent.name());
}

} // namespace orvella::products::labels::label_style
