#pragma once

#include "core/records/purchase_transaction.h"
#include "core/state/future_provider.h"

#include <QList>

namespace orvella::state {
class ProviderContainer;
} // namespace orvella::state

namespace orvella::purchases {

// Every purchase of the business (GET "/purchase" without a filter), as the purchase list shows
// it; dropped when no screen watches it, refreshed by the list and after every purchase write.
// The session comes from crud::clientSessionProvider.
extern const state::FutureProvider<PurchaseList> purchaseTransactionProvider;

// After a purchase write, in this order: the products, the parties, the purchases, the
// business record and, after a create, today's summary. A list that cannot be refreshed is
// skipped: the purchase itself is saved.
enum class PurchaseRefresh { AfterCreate, AfterUpdate };
void refreshAfterPurchaseWrite(state::ProviderContainer& container, PurchaseRefresh which);

} // namespace orvella::purchases
