#pragma once

#include <QString>

class QProgressBar;
class QWidget;

namespace orvella::ui {

// A progress bar that runs without an end and shows no text (a wait whose length nobody knows),
// named name when one is given.
QProgressBar* endlessBar(QWidget* parent, const QString& name = {});

} // namespace orvella::ui
