#pragma once

#include "core/platform/app_lifecycle.h"

namespace orvella {

// Resumed while one of the application's windows is on screen, also while another program's
// window has the focus; paused while every window is minimised or hidden, or while the system
// hides or suspends the application. Starts resumed, as the application does.
class ApplicationStateLifecycle final : public AppLifecycle
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ApplicationStateLifecycle)
public:
    explicit ApplicationStateLifecycle(QObject* parent = nullptr);
    ~ApplicationStateLifecycle() override;
    State state() const override { return m_state; }

    // The state for the application's state and whether one of its windows is on screen.
    static State stateFor(Qt::ApplicationState state, bool windowOnScreen);
    // Whether one of the application's top-level windows or dialogs (not a pop-up, menu or
    // tool tip) is shown and not minimised.
    static bool anyWindowOnScreen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleUpdate();
    void update();

    State m_state = State::Resumed;
    bool m_updateQueued = false;
};

} // namespace orvella
