#pragma once

#include "core/ui/style_kit.h"
#include "core/ui/theme_roles.h"

#include <QColor>

// Colours of the main shell by the names it uses, drawn from the theme's roles (light palette).
namespace orvella::shell_colors {

inline constexpr QColor kPageBackground = ui::role::kSunken;
inline constexpr QColor kGold = ui::role::kGold;
inline constexpr QColor kTitle = ui::role::kTitle;
inline constexpr QColor kHeaderGlyph = ui::role::kAccentDeep;
inline constexpr QColor kSelectedLabel = ui::role::kAccentDeep;

inline QColor whiteAt(qreal alpha)
{
    return ui::tint(Qt::white, alpha);
}

} // namespace orvella::shell_colors
