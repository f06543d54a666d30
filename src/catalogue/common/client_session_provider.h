#pragma once

#include "core/net/client_session.h"
#include "core/state/ref.h"
#include "core/state/state_provider.h"

namespace orvella::catalogue {

// The signed-in session as the setup repositories reach it from a provider: the composition
// root (or a test) sets it once, `container.read(clientSessionProvider).setState(&session)`.
inline const state::StateProvider<ClientSession*> clientSessionProvider{
    [](state::Ref&) -> ClientSession* { return nullptr; }, state::Lifetime::KeepAlive, state::Scope::App};

// The session set above; throws ApiError("No signed-in session") while none is set.
ClientSession& requireClientSession(state::Ref& ref);
ClientSession& requireClientSession(state::ProviderContainer& container);

} // namespace orvella::catalogue
