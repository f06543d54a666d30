#pragma once

#include <QWidget>

#include <functional>

namespace orvella {

// Makes a new screen for a sidebar section (0-12; 0 is the dashboard). The composition root
// gives the shell the real screens; the caller takes ownership of the page.
using ShellScreens = std::function<QWidget*(int index)>;

// A labelled stand-in page per section (object name "placeholder-<index>"), used when no
// screens are given.
QWidget* placeholderShellScreen(int index);

} // namespace orvella
