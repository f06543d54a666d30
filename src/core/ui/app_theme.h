#pragma once

#include "core/ui/theme.h"

class QApplication;

namespace orvella::ui {

// The light theme, the one in force. widthScale scales font sizes and lengths across,
// heightScale lengths down (the screen-size scaling's two factors).
Theme lightTheme(qreal widthScale = 1.0, qreal heightScale = 1.0);
// The dark theme: defined, never in force (the theme mode is always light).
Theme darkTheme(qreal widthScale = 1.0, qreal heightScale = 1.0);

// Puts a theme in force for the whole application: palette, style sheet and default font.
// The system's dark appearance does not change it.
void applyTheme(QApplication& app, const Theme& theme);
// The theme last put in force (the unscaled light theme before any).
const Theme& currentTheme();

} // namespace orvella::ui
