#pragma once

#include <QString>

class QWidget;

namespace orvella {

// The page a screen shows in place of what the user has no right to see: the permission
// notice alone in its middle. Named name.
QWidget* deniedPage(const QString& name, QWidget* parent = nullptr);

} // namespace orvella
