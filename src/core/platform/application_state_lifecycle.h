#pragma once

#include "core/platform/app_lifecycle.h"

namespace orvella {

// Resumed while the application is active (one of its windows has the focus), paused otherwise.
class ApplicationStateLifecycle final : public AppLifecycle
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ApplicationStateLifecycle)
public:
    explicit ApplicationStateLifecycle(QObject* parent = nullptr);
    State state() const override { return m_state; }

    static State fromApplicationState(Qt::ApplicationState state);

private:
    void apply(Qt::ApplicationState state);

    State m_state = State::Resumed;
};

} // namespace orvella
