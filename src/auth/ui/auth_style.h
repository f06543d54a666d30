#pragma once

#include "core/ui/text_style.h"

#include <QColor>
#include <QFont>

class QWidget;

namespace orvella {

// The colours of the sign-in screens' look.
namespace auth_colors {
inline const QColor gradientTop{0x26, 0x3C, 0x47};
inline const QColor gradientBottom{0x13, 0x1F, 0x25};
inline const QColor glowTopLeft{0x3A, 0x54, 0x63};
inline const QColor glowBottomRight{0x20, 0x33, 0x3C};
inline const QColor panelDark{0x1A, 0x2A, 0x31};
inline const QColor link{0x7F, 0xA7, 0xB8};
inline const QColor focused{0x5E, 0x86, 0x98};
inline const QColor buttonTop{0x4A, 0x72, 0x85};
inline const QColor buttonBottom{0x33, 0x53, 0x63};
inline const QColor redAccent{0xFF, 0x52, 0x52};
inline const QColor splashPanel{0x24, 0x36, 0x42};
// White or black at a share of full opacity (0.7 gives 70 %).
QColor white(qreal opacity = 1.0);
QColor black(qreal opacity);
} // namespace auth_colors

// The text style of the sign-in screens: Manrope (fonts-manrope), white, 14, regular. Screens
// take copies with their own size and weight.
const ui::TextStyle& kAuthTextStyle();

// kAuthTextStyle's font at a pixel size, weight (100-900) and letter spacing in pixels.
QFont authFont(qreal pixelSize, int weight, qreal letterSpacing = 0);

// The screen-size font factor that applies to widget (1 without a scale).
qreal authFontFactor(const QWidget* widget);

} // namespace orvella
