#pragma once

#include <functional>

class QShortcut;
class QWidget;

namespace orvella::ui {

// Escape on a page: a shortcut over the page and its children that runs leave(). An open popup
// (the list of a drop-down, a menu, a completer) keeps Escape for itself: the key closes the
// popup and nothing else. A page watched with watchUnsavedWork() whose fields the user has
// changed asks first ("Leave without saving?") and leaves only when told to.
QShortcut* leaveOnEscape(QWidget* page, std::function<void()> leave);

// Pops page off its navigator when it is on top (a back request: the route's guard may keep it).
void popPage(QWidget* page);

// Follows what the user does to the fields of form (typing in a line or a text, picking in a
// drop-down, ticking a box); fields added later are followed from the next time the form is
// shown. What the program itself puts in a field is not the user's work.
void watchUnsavedWork(QWidget* form);
// Whether the user has changed a field of the watched form since it was shown or last saved.
bool hasUnsavedWork(const QWidget* form);
// The form's work is saved (or given up): nothing is unsaved until the user changes a field again.
void forgetUnsavedWork(QWidget* form);

// Makes every open popup keep Escape from the window's shortcuts; leaveOnEscape() does it for
// the program, a test or a page with a shortcut of its own may call it.
void keepEscapeForPopups();

} // namespace orvella::ui
