#include "core/platform/fakes/fake_app_lifecycle.h"

namespace orvella::fakes {

FakeAppLifecycle::FakeAppLifecycle(QObject* parent)
    : AppLifecycle(parent)
{
}

void FakeAppLifecycle::setState(State state)
{
    m_state = state;
    Q_EMIT stateChanged(state);
}

} // namespace orvella::fakes
