#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace orvella::navigation {

// A double click reaches the window as press, release, press and double-click, release. Its
// second press is dropped as the window gets it, before any widget (or the focus) sees it,
// together with its double-click event, its moves and its release, when it comes within the
// double-click interval of the first press and
// - the first click made a new page appear (a Save that closes its form, a quick sale that
//   shows its invoice, Log Out) and the second lands on that page (the list's "Add" or the
//   invoice's Print under the pointer, the focus taken from the sign-in e-mail field);
// - the first press began on a dialog that has gone since (a dialog closed by its own button,
//   a window or popup closed by the click): what was under it never takes the second press;
// - the first click started a write and the second lands on the same control: a double click
//   is one press for a write, even when the server refused the first at once and the control
//   is free again.
// Presses are timed by their own time stamps; presses without one (made up by code) are never
// dropped. Single clicks and double clicks made wholly on a page always go through.
class LeftoverClickGuard final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LeftoverClickGuard)
public:
    // A navigator has just shown page. One guard serves the application; it is installed
    // on first use.
    static void pageShown(QWidget* page);
    // The click being handled (since the last press) has started a write.
    static void writeStarted();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit LeftoverClickGuard(QObject* parent);
    static LeftoverClickGuard* instance();

    // Whether a press on widget, soon after the last one, belongs to a click that has gone.
    bool isLeftover(QWidget* widget) const;

    // The pages shown since the last press (a navigator inside a page just shown shows its
    // own first page too).
    QList<QPointer<QWidget>> m_pages;
    // Where the last press landed: the widget, and the dialogs it was on (its window, and the
    // widget laid over the whole of that window that holds it).
    QPointer<QWidget> m_pressWidget;
    QPointer<QWidget> m_pressWindow;
    QPointer<QWidget> m_pressLayer;
    bool m_pressOnLayer = false;
    bool m_pressInDialogWindow = false;
    // The last press's click started a write.
    bool m_wrote = false;
    quint64 m_lastPressTime = 0;
    bool m_hasLastPress = false;
    // The click being dropped: its double-click event, moves and release go too.
    bool m_dropping = false;
};

} // namespace orvella::navigation
