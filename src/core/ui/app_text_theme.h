#pragma once

#include "core/ui/text_style.h"

namespace orvella::ui {

// The fifteen text roles of the themes.
struct TextTheme
{
    TextStyle displayLarge;
    TextStyle displayMedium;
    TextStyle displaySmall;
    TextStyle headlineLarge;
    TextStyle headlineMedium;
    TextStyle headlineSmall;
    TextStyle titleLarge;
    TextStyle titleMedium;
    TextStyle titleSmall;
    TextStyle bodyLarge;
    TextStyle bodyMedium;
    TextStyle bodySmall;
    TextStyle labelLarge;
    TextStyle labelMedium;
    TextStyle labelSmall;
};

class AppTextTheme final
{
public:
    // Every role in the main family and `color`; sizes are the design sizes times fontScale.
    static TextTheme getTextTheme(const QColor& color, qreal fontScale = 1.0);
    // One style of the main family at a design size, scaled.
    static TextStyle style(qreal designSize, int weight, const QColor& color, qreal fontScale = 1.0);
};

} // namespace orvella::ui
