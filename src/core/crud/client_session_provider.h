#pragma once

#include "core/crud/loading_overlay_port.h"
#include "core/net/client_session.h"
#include "core/state/ref.h"
#include "core/state/state_provider.h"

namespace orvella::crud {

// The signed-in session as the setup repositories reach it from a provider: the composition
// root (or a test) sets it once, `container.read(clientSessionProvider).setState(&session)`.
inline const state::StateProvider<ClientSession*> clientSessionProvider {
    [](state::Ref&) -> ClientSession* { return nullptr; }, state::Lifetime::KeepAlive, state::Scope::App
};

// The global loading overlay for reads that report in it; set like the session. Unset, those
// reads report nothing but still fail.
inline const state::StateProvider<LoadingOverlayPort*> loadingOverlayPortProvider {
    [](state::Ref&) -> LoadingOverlayPort* { return nullptr; }, state::Lifetime::KeepAlive, state::Scope::App
};

// The overlay set above, or null while none is set.
LoadingOverlayPort* loadingOverlay(state::Ref& ref);
LoadingOverlayPort* loadingOverlay(state::ProviderContainer& container);

// The session set above; throws ApiError("No signed-in session") while none is set.
ClientSession& requireClientSession(state::Ref& ref);
ClientSession& requireClientSession(state::ProviderContainer& container);

} // namespace orvella::crud
