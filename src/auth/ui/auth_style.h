#pragma once

#include "core/ui/style_kit.h"
#include "core/ui/text_style.h"
#include "core/ui/theme_roles.h"

#include <QColor>
#include <QFont>

class QWidget;

namespace orvella {

// The colours of the sign-in screens' look.
namespace auth_colors {
// The sign-in screens' own gradient, glow, link and warning tones.
inline constexpr QColor gradientTop{0x26, 0x3C, 0x47};
inline constexpr QColor gradientBottom{0x13, 0x1F, 0x25};
inline constexpr QColor glowBottomRight{0x20, 0x33, 0x3C};
inline constexpr QColor link{0x7F, 0xA7, 0xB8};
inline constexpr QColor focused{0x5E, 0x86, 0x98};
inline constexpr QColor buttonTop{0x4A, 0x72, 0x85};
inline constexpr QColor redAccent{0xFF, 0x52, 0x52};
// The accent's tones by role.
inline constexpr QColor glowTopLeft = ui::role::kAccentLight;
inline constexpr QColor panelDark = ui::role::kAccentDeep;
inline constexpr QColor buttonBottom = ui::role::kAccentRaised;
inline constexpr QColor splashPanel = ui::role::kAccent;
// White or black at a share of full opacity (0.7 gives 70 %).
inline QColor white(qreal opacity = 1.0)
{
    return ui::tint(Qt::white, opacity);
}
inline QColor black(qreal opacity)
{
    return ui::tint(Qt::black, opacity);
}
} // namespace auth_colors

// The text style of the sign-in screens: Manrope (fonts-manrope), white, 14, regular. Screens
// take copies with their own size and weight.
const ui::TextStyle& kAuthTextStyle();

// kAuthTextStyle's font at a pixel size, weight (100-900) and letter spacing in pixels.
QFont authFont(qreal pixelSize, int weight, qreal letterSpacing = 0);

// The screen-size font factor that applies to widget (1 without a scale).
qreal authFontFactor(const QWidget* widget);

} // namespace orvella
