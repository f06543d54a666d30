/*
 * Builds an auto-raising tool button from an icon, with an optional icon size and tool tip.
 */
#include "core/ui/flat_icon_button.h"

#include <QToolButton>

namespace orvella::ui {

QToolButton* flatIconButton(
    const QIcon& icon, const QString& name, QWidget* parent, int iconSize, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(icon);
    // Without this check, the default of 0 would replace the style's icon size.
    if (iconSize > 0)
        button->setIconSize(QSize(iconSize, iconSize));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    if (!tip.isEmpty())
        button->setToolTip(tip);
    return button;
}

} // namespace orvella::ui
