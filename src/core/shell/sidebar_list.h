#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

class QBoxLayout;
class QObject;
class QScrollArea;

// The scrolling list both sidebars keep their items in.
namespace orvella::sidebar_list {

// Prepares scroll for the sidebar panel: no frame, no focus of its own (the items take it),
// no scroll bars, and transparent over the application's style sheet so the panel shows
// through.
void prepareScroll(QScrollArea* scroll);

// Puts content in scroll, still showing the panel through, with the hint at the foot that
// tells when items lie below the fold.
void setContent(QScrollArea* scroll, QWidget* content);

// Puts fresh in old's place in list. old stops reporting to filter and goes once the events
// in hand are done; a keyboard user who had the focus on old keeps it on fresh.
void replaceItem(QBoxLayout* list, QWidget* old, QWidget* fresh, QObject* filter);

// Makes the item at index anew with make, in the place of the one items holds for it (an index
// without an item is left alone), as replaceItem does.
void remakeItem(QBoxLayout* list, QHash<int, QPointer<QWidget>>& items, int index,
                const std::function<QWidget*(int)>& make, QObject* filter);

} // namespace orvella::sidebar_list
