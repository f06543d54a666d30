/*
 * Turns a text role into a QFont or style-sheet text, both using pixelSize rather than designSize;
 * HexArgb keeps the colour's alpha.
 */
#include "core/ui/text_style.h"

namespace orvella::ui {

QFont TextStyle::font() const
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setWeight(static_cast<QFont::Weight>(weight));
    return f;
}

QString TextStyle::css() const
{
    return QStringLiteral("font-family: \"%1\"; font-size: %2px; font-weight: %3; color: %4;")
        .arg(family)
        .arg(pixelSize)
        .arg(weight)
        .arg(color.name(QColor::HexArgb));
}

} // namespace orvella::ui
