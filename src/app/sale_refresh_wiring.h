#pragma once

namespace orvella::state {
class ProviderContainer;
}

namespace orvella::app {

// Tells the sale writes how to refresh the lists of the subsystems a sale changes that this
// build has (the parties' balances); the hooks already set stay. Home's Recent Activity reads
// the sales list.
void wireSaleRefreshes(state::ProviderContainer& container);

} // namespace orvella::app
