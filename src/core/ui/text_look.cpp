/*
 * Writes a widget's text look as one style sheet; color.name() leaves out alpha, so a translucent
 * colour comes out opaque.
 */
#include "core/ui/text_look.h"

#include <QColor>
#include <QWidget>

namespace orvella::ui {

void setTextLook(QWidget* widget, int pixelSize, int weight, const QColor& color)
{
    widget->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: %3;")
                              .arg(color.name())
                              .arg(pixelSize)
                              .arg(weight));
}

} // namespace orvella::ui
