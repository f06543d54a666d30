#pragma once

#include "core/runtime/core_fwd.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace orvella::ui {

// The floating snack bars of one top-level widget: one at a time, each for kDuration; a new
// one sends the current one out at once. Attach one per window; TolvaneCustomSnackBar finds it.
// The snack bar widget is named "snackBar", its text "snackBarMessage", its icon "snackBarIcon";
// its "success" property tells the look. A snack bar may carry an action ("Undo"): a button
// "snackBarAction" at its end that ends the snack bar and runs the action; one that lasts
// until dismissed also has a close button "snackBarClose".
class SnackBarHost final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SnackBarHost)
public:
    static constexpr std::chrono::milliseconds kDuration{3000};

    struct SnackBar
    {
        bool success;
        QString message;
        QString actionLabel = {}; // empty: no action
    };

    // The button of a snack bar and what it does.
    struct Action
    {
        QString label;
        std::function<void()> run;
    };

    // A child of window; clock times the snack bars (nullptr: the system clock).
    explicit SnackBarHost(QWidget* window, Clock* clock = nullptr);
    ~SnackBarHost() override;

    // The host of the window that holds widget (the nearest one up its parents), or nullptr.
    static SnackBarHost* of(const QWidget* widget);

    void show(bool success, const QString& message);
    // A snack bar with an action, for `duration` or, without one, until it is dismissed, its
    // action is pressed or another snack bar takes its place. Returns its serial number (see
    // dismiss()).
    int show(bool success, const QString& message, Action action,
             std::optional<std::chrono::milliseconds> duration = kDuration);
    void dismissCurrent();
    // Ends the snack bar of this serial if it is still the one showing (an owner ending its
    // own snack bar when it goes, without touching a newer one).
    void dismiss(int serial);
    // Presses the showing snack bar's action, if it has one.
    void triggerAction();

    std::optional<SnackBar> current() const { return m_current; }
    QWidget* currentWidget() const { return m_widget; }
    QWidget* window() const { return m_window; }
    int shownCount() const { return m_shown; }

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int present(bool success, const QString& message, Action action,
                std::optional<std::chrono::milliseconds> duration);
    QWidget* build(bool success, const QString& message, const QString& actionLabel, bool closable);
    void place();
    void leave(QWidget* widget);

    QPointer<QWidget> m_window;
    std::unique_ptr<Clock> m_ownClock;
    ClockTimer* m_timer = nullptr;
    QPointer<QWidget> m_widget;
    std::optional<SnackBar> m_current;
    std::function<void()> m_action;
    int m_shown = 0;
};

} // namespace orvella::ui
