#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace orvella::navigation {

// A double click whose first click made a new page appear (a Save that closes its form, a
// quick sale that shows its invoice, Log Out) must not have its second click land on that page
// (the list's "Add" or the invoice's Print under the pointer, the focus taken from the sign-in
// e-mail field). A double click reaches the window as press, release, press and double-click,
// release. A press that comes within the double-click interval of a press made before the page
// was shown does nothing on that page: it, its double-click event, its moves and its release
// are dropped as the window gets them, before any widget (or the focus) sees them. Presses are
// timed by their own time stamps; presses without one (made up by code) are never dropped.
// Single clicks and double clicks made wholly on a page always go through.
class LeftoverClickGuard final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LeftoverClickGuard)
public:
    // A navigator has just shown page. One guard serves the application; it is installed
    // on first use.
    static void pageShown(QWidget* page);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit LeftoverClickGuard(QObject* parent);

    // The pages shown since the last press (a navigator inside a page just shown shows its
    // own first page too).
    QList<QPointer<QWidget>> m_pages;
    quint64 m_lastPressTime = 0;
    bool m_hasLastPress = false;
    // The click being dropped: its double-click event, moves and release go too.
    bool m_dropping = false;
};

} // namespace orvella::navigation
