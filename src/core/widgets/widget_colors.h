#pragma once

#include "core/ui/style_kit.h"
#include "core/ui/theme_roles.h"

#include <QColor>
#include <QFont>
#include <QGradientStops>

// Colours of the shared widgets, by the names they use, drawn from the theme's roles (the
// light palette; the application never runs dark).
namespace orvella::widget_colors {

inline QColor withAlpha(QColor c, qreal alpha)
{
    return ui::tint(c, alpha);
}

inline constexpr QColor kPrimary = ui::role::kPrimary;
inline constexpr QColor kOnSurface = ui::role::kOnSurface;
inline constexpr QColor kSidebar = ui::role::kAccent;
inline constexpr QColor kAccent = ui::role::kAccentLight;
inline constexpr QColor kAccentDark = ui::role::kAccentDeep;
inline constexpr QColor kInk = ui::role::kInk;
inline constexpr QColor kSlate = ui::role::kMuted;
inline constexpr QColor kIconGrey = ui::role::kIcon;
inline constexpr QColor kHintGrey = ui::role::kHint;
inline constexpr QColor kBorder = ui::role::kBorder;
inline constexpr QColor kDropdownBorder = ui::role::kDropdownBorder;
inline constexpr QColor kFieldFill = ui::role::kFieldFill;
// The screens' shared tones: a light surface and the status colours.
inline constexpr QColor kSurface = ui::role::kSurface;
inline constexpr QColor kGreen = ui::role::kSuccess;
inline constexpr QColor kRed = ui::role::kDanger;
inline constexpr QColor kOrange = ui::role::kWarning;
inline constexpr QColor kBlue = ui::role::kInfo;

// The shell's page gradient, top-left to bottom-right.
inline QGradientStops pageGradient()
{
    return {{0.0, QColor(0xFFE8D5F2)},
            {0.25, QColor(0xFFD4E4F7)},
            {0.5, QColor(0xFFCFE9F3)},
            {0.75, QColor(0xFFD0F0F0)},
            {1.0, QColor(0xFFDAF5F0)}};
}

// The accent gradient of a selected collapsed item.
inline QGradientStops activeGradient()
{
    return {{0.0, kAccent}, {1.0, kAccentDark}};
}

// A Poppins font at a design size in logical pixels.
inline QFont font(qreal pixelSize, int weight = 400)
{
    QFont f(QStringLiteral("Poppins"));
    f.setPixelSize(qRound(pixelSize));
    f.setWeight(static_cast<QFont::Weight>(weight));
    return f;
}

} // namespace orvella::widget_colors
