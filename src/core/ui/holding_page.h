#pragma once

#include <QString>

class QWidget;

namespace orvella::ui {

// A page named name that holds child in its middle at the child's own size (a state of a
// screen's stack: its spinner, its error text, its "no permission" notice).
QWidget* holdingPage(QWidget* child, const QString& name, QWidget* parent);

} // namespace orvella::ui
