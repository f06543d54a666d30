#pragma once

namespace orvella::state {
class ProviderContainer;
}

namespace orvella::app {

// Lets Home's Recent Activity follow the purchase list. To be called before the container is
// first used.
void wirePurchases(state::ProviderContainer& container);

} // namespace orvella::app
