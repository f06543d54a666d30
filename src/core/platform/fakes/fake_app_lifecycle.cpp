/*
 * Stores the state before emitting, so listeners calling state() see the new one.
 */
#include "core/platform/fakes/fake_app_lifecycle.h"

namespace orvella::fakes {

void FakeAppLifecycle::setState(State state)
{
    m_state = state;
    Q_EMIT stateChanged(state);
}

} // namespace orvella::fakes
