#pragma once

class QWidget;

namespace orvella::navigation {

// Pushes page on the navigator that holds from, its result left unread; a page with no
// navigator to take it is deleted, and no page does nothing.
void pushPage(const QWidget* from, QWidget* page);

} // namespace orvella::navigation
