#include "core/widgets/outline_icon.h"

#include "core/ui/line_icon_painter.h"

namespace orvella {

QPixmap outlineIconPixmap(const QByteArray& outlines, const QColor& color, int size, qreal strokeWidth)
{
    // The outlines are drawn opaque, whatever the colour's alpha.
    return ui::svgLineIconPixmap(ui::lineIconSvg(outlines, QColor(color.rgb()), strokeWidth), size, 2);
}

} // namespace orvella
