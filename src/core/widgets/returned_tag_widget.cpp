/*
 * A QLabel with fixed tag styling whose visibility is decided once, by the constructor's flag.
 */
#include "core/widgets/returned_tag_widget.h"

#include "core/widgets/widget_colors.h"

namespace orvella {

ReturnedTagWidget::ReturnedTagWidget(bool visible, const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setObjectName(QStringLiteral("returnedTag"));
    setFont(widget_colors::font(12, 500));
    // An alpha of 51 out of 255 tints the background with a fifth of the text's orange.
    setStyleSheet(QStringLiteral("QLabel { color: #FF9800; background: rgba(255, 152, 0, 51);"
                                 " border-radius: 2px; padding: 2px 8px; margin: 0 8px; }"));
    // Keeps a layout from stretching the tag beyond its text.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    setVisible(visible);
}

} // namespace orvella
