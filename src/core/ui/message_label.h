#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace orvella::ui {

// A message of a page (a failure, "nothing found", a wait): plain text that wraps, centred,
// named name.
QLabel* messageLabel(const QString& name, QWidget* parent, const QString& text = {});

} // namespace orvella::ui
