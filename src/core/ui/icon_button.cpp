/*
 * Builds an auto-raising tool button whose icon size the caller must choose.
 */
#include "core/ui/icon_button.h"

#include <QIcon>
#include <QToolButton>

namespace orvella::ui {

QToolButton* iconButton(const QString& name, const QIcon& icon, int size, QWidget* parent, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(icon);
    // Set without a check: unlike in flatIconButton, 0 does not mean the style's size.
    button->setIconSize(QSize(size, size));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    if (!tip.isEmpty())
        button->setToolTip(tip);
    return button;
}

} // namespace orvella::ui
