#pragma once

#include "core/records/sales_transaction_model.h"
#include "core/state/future_provider.h"
#include "core/state/state_provider.h"

#include <QList>

#include <functional>

namespace orvella::state {
class ProviderContainer;
} // namespace orvella::state

namespace orvella::sales {

// Every sale of the business (GET "/sales" without a filter), dropped when no page watches it;
// every sale write refreshes it. The session comes from crud::clientSessionProvider.
// The sales that could not be read are counted (SalesList::unreadable).
extern const state::FutureProvider<SalesList> salesTransactionProvider;

// How to refresh the lists of other subsystems that a sale changes: the products' stock, the
// parties' balances and today's summary. The composition root sets them once for the run,
// `container.read(saleRefreshHooksProvider).setState({...})`; a hook left empty is skipped.
struct SaleRefreshHooks {
    std::function<void(state::ProviderContainer&)> products;
    std::function<void(state::ProviderContainer&)> parties;
    std::function<void(state::ProviderContainer&)> summary;
};

inline const state::StateProvider<SaleRefreshHooks> saleRefreshHooksProvider {
    [](state::Ref&) { return SaleRefreshHooks {}; }, state::Lifetime::KeepAlive, state::Scope::App
};

// Runs one refresh after a write: a list that cannot be refreshed is logged and skipped, since
// the write itself is done.
void attemptRefresh(const char* what, const std::function<void()>& refresh);

// After a sale write, in this order: products, parties, the sales, the business record and
// today's summary. A list that cannot be refreshed is skipped: the sale itself is saved.
void refreshAfterSaleWrite(state::ProviderContainer& container);

} // namespace orvella::sales
