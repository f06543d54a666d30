/*
 * Turns design sizes, weights and a colour into text styles of the main family. getTextTheme sends
 * every role through style, so rounding and scaling are decided in one place.
 */
#include "core/ui/app_text_theme.h"

#include "core/ui/app_fonts.h"

#include <cmath>

namespace orvella::ui {

TextStyle AppTextTheme::style(qreal designSize, int weight, const QColor& color, qreal fontScale)
{
    TextStyle s;
    s.family = AppFonts::mainFamily();
    s.designSize = designSize;
    s.weight = weight;
    s.color = color;
    // Whole pixels, and at least 1 because Qt rejects a pixel size of zero: 11 at scale 1.5 is
    // 16.5 and becomes 17, while 14 at 0.01 rounds to 0 and becomes 1.
    s.pixelSize = std::max(1, static_cast<int>(std::lround(designSize * fontScale)));
    return s;
}

TextTheme AppTextTheme::getTextTheme(const QColor& color, qreal fontScale)
{
    const auto s = [&](qreal size, int weight) { return style(size, weight, color, fontScale); };
    TextTheme t;
    t.displayLarge = s(57, 400);
    t.displayMedium = s(45, 400);
    t.displaySmall = s(36, 400);
    t.headlineLarge = s(32, 700);
    t.headlineMedium = s(28, 700);
    t.headlineSmall = s(24, 700);
    t.titleLarge = s(22, 700);
    t.titleMedium = s(16, 700);
    t.titleSmall = s(14, 700);
    t.bodyLarge = s(16, 500);
    t.bodyMedium = s(14, 500);
    t.bodySmall = s(12, 500);
    t.labelLarge = s(14, 500);
    t.labelMedium = s(12, 500);
    t.labelSmall = s(11, 500);
    return t;
}

} // namespace orvella::ui
