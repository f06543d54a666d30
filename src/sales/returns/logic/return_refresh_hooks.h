#pragma once

#include "core/state/state_provider.h"

#include <functional>

namespace orvella::state {
class ProviderContainer;
} // namespace orvella::state

namespace orvella::sales {

// How an accepted purchase return refreshes the purchase list, which belongs to the purchases
// subsystem. The composition root sets it once for the run,
// `container.read(returnRefreshHooksProvider).setState({...})`; left empty, it is skipped.
struct ReturnRefreshHooks {
    std::function<void(state::ProviderContainer&)> purchases;
};

inline const state::StateProvider<ReturnRefreshHooks> returnRefreshHooksProvider {
    [](state::Ref&) { return ReturnRefreshHooks {}; }, state::Lifetime::KeepAlive, state::Scope::App
};

} // namespace orvella::sales
