#pragma once

#include <QList>

#include <functional>

class QColor;
class QKeyEvent;
class QMargins;
class QWidget;

// The keyboard side of the sidebars: Tab reaches the selected item (one stop for the whole
// list), Up and Down (Home, End) move the focus between the items, Return, Enter and Space
// open the focused one, and the focused item shows a ring.
namespace orvella::sidebar_keys {

// Makes item a stop of the list: focusable by Tab when it is the selected one, else by the
// arrow keys only, with a focus ring of colour inside margins.
void prepareItem(QWidget* item, bool selected, const QColor& ring, qreal radius, const QMargins& margins);

// A key on the item at index: moves the focus among the items (in order) or opens it. True
// when the key was the list's.
bool handleKey(const QKeyEvent& key, int index, const QList<int>& order,
               const std::function<QWidget*(int)>& widgetOf, const std::function<void(int)>& open);

} // namespace orvella::sidebar_keys
