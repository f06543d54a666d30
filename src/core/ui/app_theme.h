#pragma once

#include "core/ui/theme.h"

class QApplication;

namespace orvella::ui {

// The light theme, the one in force.
Theme lightTheme(qreal fontScale = 1.0);
// The dark theme: defined, never in force (the theme mode is always light).
Theme darkTheme(qreal fontScale = 1.0);

// Puts a theme in force for the whole application: palette, style sheet and default font.
// The system's dark appearance does not change it.
void applyTheme(QApplication& app, const Theme& theme);

} // namespace orvella::ui
