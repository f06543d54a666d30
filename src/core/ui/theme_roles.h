#pragma once

#include <QColor>
#include <QRgb>

// The colours of the light theme by the role they play on a screen. Every screen asks for a
// colour by its role; a feature keeps a colour of its own only where it has one (a brand, a
// chart series, a status no other screen shows). The application theme (app_theme.cpp), the
// shared widgets' colours (widget_colors.h) and the shell's (shell_colors.h) are drawn from
// this table.
namespace orvella::ui::role {

// A colour from its 0xAARRGGBB value, fixed when the program is built.
constexpr QColor rgb(QRgb argb)
{
    return QColor(qRed(argb), qGreen(argb), qBlue(argb), qAlpha(argb));
}

// The accent: filled buttons, the sidebar, selected items, icons of actions.
inline constexpr QColor kAccent = rgb(0xFF243642);
// The accent under the pointer, and a disabled accent button.
inline constexpr QColor kAccentHover = rgb(0xFF2F4756);
inline constexpr QColor kAccentDisabled = rgb(0xFF5B6D78);
// The accent raised (a focused or hovered button of the settings and sign-in screens).
inline constexpr QColor kAccentRaised = rgb(0xFF335363);
// The light and the deep end of the accent's gradient (a selected sidebar item).
inline constexpr QColor kAccentLight = rgb(0xFF3A5463);
inline constexpr QColor kAccentDeep = rgb(0xFF1A2A31);
// The brand blue: the theme's primary colour, links, focus rings, the staff and tax screens.
inline constexpr QColor kPrimary = rgb(0xFF0077A3);

// Text: body ink, titles, the theme's own text colour, secondary text, faint text and hints.
inline constexpr QColor kInk = rgb(0xFF1E293B);
inline constexpr QColor kTitle = rgb(0xFF0F172A);
inline constexpr QColor kOnSurface = rgb(0xFF2E3E5C);
inline constexpr QColor kMuted = rgb(0xFF64748B);
inline constexpr QColor kFaint = rgb(0xFF94A3B8);
inline constexpr QColor kNeutral = rgb(0xFF6B7280);
inline constexpr QColor kHint = rgb(0xFF828282);
inline constexpr QColor kIcon = rgb(0xFF4B5563);
inline constexpr QColor kDisabledText = rgb(0xFFA0A4A8);

// Lines and surfaces: borders, a stronger line (tracks, disabled fills), cards' light
// surface, the sunken page behind them, input fills.
inline constexpr QColor kBorder = rgb(0xFFE2E8F0);
inline constexpr QColor kBorderStrong = rgb(0xFFCBD5E1);
inline constexpr QColor kDropdownBorder = rgb(0xFFD8D8D8);
inline constexpr QColor kSurface = rgb(0xFFF8FAFC);
inline constexpr QColor kSunken = rgb(0xFFF1F5F9);
inline constexpr QColor kFieldFill = rgb(0xFFF5F5F5);

// Status: done or paid, failed or deleted, due or pending, informational.
inline constexpr QColor kSuccess = rgb(0xFF16A34A);
inline constexpr QColor kDanger = rgb(0xFFDC2626);
inline constexpr QColor kWarning = rgb(0xFFEA580C);
inline constexpr QColor kInfo = rgb(0xFF2563EB);
// The theme's error colour (input errors, the palette's bright text).
inline constexpr QColor kError = rgb(0xFFE85B5B);

// The gold of the shell's selected item and focus.
inline constexpr QColor kGold = rgb(0xFFE5A93C);

} // namespace orvella::ui::role
