#pragma once

#include <QColor>

class QWidget;

namespace orvella {

// The colour for plain text where `context` stands: its palette's text colour (the theme's
// on-surface colour, 0xFF2E3E5C in the light theme).
QColor getTextColor(const QWidget* context);

// Whether `context` is drawn with a dark palette (never while the theme is fixed to light).
bool isDarkMode(const QWidget* context);

} // namespace orvella
