#pragma once

#include "core/platform/app_lifecycle.h"

namespace orvella::fakes {

// Application state that a test sets; every setState emits stateChanged.
class FakeAppLifecycle final : public AppLifecycle
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakeAppLifecycle)
public:
    using AppLifecycle::AppLifecycle;
    State state() const override { return m_state; }
    void setState(State state);

private:
    State m_state = State::Resumed;
};

} // namespace orvella::fakes
