#pragma once

#include <any>

class QWidget;

namespace orvella::navigation {

// Pops page off its navigator with result, but only while page is the one on top: an action
// that began on a page that has since been covered or closed never pops what replaced it.
// False when nothing was popped.
bool popIfOnTop(const QWidget* page, std::any result = {});

} // namespace orvella::navigation
