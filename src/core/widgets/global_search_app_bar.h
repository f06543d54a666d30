#pragma once

#include "core/widgets/widget_texts.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace orvella {

// The list screens' search bar: a white rounded bar (50 of margin left and right, 10 above,
// 6 below) with the title and a search button, or, while searching, a focused one-line
// search field ("globalSearchField") and a close button. The action button
// ("globalSearchAction") only reports searchTapped(): the screen flips the flag with
// setSearching(). Desktop barcode scanners type into the field like a keyboard.
class GlobalSearchAppBar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GlobalSearchAppBar)
public:
    // `searchHint`: "..." is appended; the message class's searchH by default.
    GlobalSearchAppBar(const QString& title, bool isSearching = false,
                       const QString& searchHint = widget_texts::message(&S::searchH, "Search Here...."),
                       QWidget* parent = nullptr);

    void setSearching(bool searching);
    bool isSearching() const { return _searching; }
    void setTitle(const QString& title);
    QLineEdit* searchField() const { return _field; }
    // What pressing the action button does (the keyboard's way to it): reports searchTapped().
    void tapAction() { Q_EMIT searchTapped(); }

    // Any width (it expands to what it is given); 81 high while searching, 72 otherwise.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void searchTapped();
    void searchChanged(const QString& text);
    void searchingChanged(bool searching);

private:
    bool _searching;
    QLabel* _title;
    QLineEdit* _field;
    QToolButton* _action;
    QWidget* _bar;
};

} // namespace orvella
