#pragma once

#include <QString>

class QIcon;
class QToolButton;
class QWidget;

namespace orvella::ui {

// A flat tool button named name that shows icon at size by size, with the pointing hand over
// it and tip (when given) as its tool tip.
QToolButton* iconButton(const QString& name, const QIcon& icon, int size, QWidget* parent, const QString& tip = {});

} // namespace orvella::ui
