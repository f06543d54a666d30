#pragma once

#include <functional>

class QAbstractScrollArea;
class QObject;

// A list that builds its rows as they come into view asks for the next part through these.
namespace orvella::ui {

// Calls more each time the vertical scroll bar of scroll comes to within margin of its end.
// The calls stop with receiver.
void whenScrolledNearEnd(
    QAbstractScrollArea* scroll, int margin, QObject* receiver, std::function<void()> more);

// Once the rows built so far are laid out, calls more if they do not fill scroll yet (there is
// nothing to scroll, so whenScrolledNearEnd would never ask). Not after receiver has gone.
void whenNothingToScroll(QAbstractScrollArea* scroll, QObject* receiver, std::function<void()> more);

} // namespace orvella::ui
