#pragma once

#include <functional>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace orvella::ui {

// The keys a desktop user expects on every page, found by convention rather than wired screen
// by screen.

// The search of a page: the field of its search bar (GlobalSearchAppBar, also while closed),
// else the first shown, enabled line edit whose object name holds "search" in any case
// ("productSearchField", "ledgerListSearch", ...). Null when the page has none.
QLineEdit* pageSearchField(QWidget* page);

// Ctrl+F: opens the page's search bar when it is closed, puts the focus in the search field
// and selects its text. False when the page has no search.
bool focusPageSearch(QWidget* page);

// Escape on an open search: while the focus is in the page's search, a search bar that is open
// closes and a search field that holds text is emptied. False (nothing done) otherwise, so that
// the key may go back.
bool closeOpenSearch(QWidget* page);

// Return (or Enter) in a single-form page does what its Save button does: a Return that no
// field of form took (a line edit lets it pass) clicks save while it is shown and enabled. A
// focused button, a multi-line text, a search field and a field marked with keepReturn() keep
// their own Return.
void submitOnReturn(QWidget* form, QAbstractButton* save);
// The same, running submit.
void submitOnReturn(QWidget* form, std::function<void()> submit);

// A field whose Return does a thing of its own (adds a value to a list): it never saves the form.
void keepReturn(QWidget* field);

} // namespace orvella::ui
