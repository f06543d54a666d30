#pragma once

#include <QIcon>
#include <QString>

class QToolButton;
class QWidget;

namespace orvella::ui {

// A flat tool button named name that shows icon: raised only under the pointer, with a hand
// cursor over it; the icon iconSize pixels square when iconSize is given, else the style's size;
// tip, when given, is its tool tip.
QToolButton* flatIconButton(
    const QIcon& icon, const QString& name, QWidget* parent, int iconSize = 0, const QString& tip = {});

} // namespace orvella::ui
