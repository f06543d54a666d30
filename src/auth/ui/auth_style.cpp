/*
 * Supplies the text style, fonts and size factor that the auth widgets draw with. The base style
 * is built on first use and then shared by reference; fonts take their family from it.
 */
#include "auth/ui/auth_style.h"

#include "core/runtime/app_context.h"
#include "core/ui/app_fonts.h"
#include "core/ui/screen_scale.h"

#include <QWidget>

namespace orvella {

const ui::TextStyle& kAuthTextStyle()
{
    static const ui::TextStyle style = [] {
        // The fonts have to be loaded before the family is asked for and used.
        ui::AppFonts::load();
        ui::TextStyle s;
        s.family = ui::AppFonts::manropeFamily();
        s.designSize = 14;
        s.pixelSize = 14;
        s.weight = 400;
        s.color = Qt::white;
        return s;
    }();
    return style;
}

QFont authFont(qreal pixelSize, int weight, qreal letterSpacing)
{
    QFont font(kAuthTextStyle().family);
    // A QFont needs a pixel size above 0: 14.6 becomes 15, and 0.3 would round to 0 but is kept at
    // 1.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setWeight(QFont::Weight(weight));
    if (letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

qreal authFontFactor(const QWidget* widget)
{
    // A widget outside an app context, or a scale that is not ready yet, gets the unscaled size.
    const AppContext* context = AppContext::of(widget);
    if (!context || !context->scale || !context->scale->isReady())
        return 1.0;
    return context->scale->fontFactor();
}

} // namespace orvella
