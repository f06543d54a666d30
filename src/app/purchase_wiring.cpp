/*
 * Connects the purchase list to two other features: Recent Activity's purchase provider is
 * overridden with a computation over that list, and the sales-return hooks gain a callback that
 * refreshes it.
 */
#include "app/purchase_wiring.h"

#include "app/activity_feed.h"
#include "core/state/provider_container.h"
#include "purchases/logic/purchase_providers.h"
#include "sales/returns/logic/return_refresh_hooks.h"

namespace orvella::app {

namespace {

home::ActivityRecord purchaseActivity(const purchases::PurchaseTransaction& purchase)
{
    // A purchase without a party gives no name rather than an empty one.
    return activityRecord(home::ActivityRecord::Kind::Purchase, purchase,
                          purchase.party ? purchase.party->name : std::nullopt, purchase.purchaseDate);
}

} // namespace

void wirePurchases(state::ProviderContainer& container)
{
    container.overrideWith(home::purchaseActivityProvider,
                           activityOf<purchases::purchaseTransactionProvider, purchaseActivity>);
    // An accepted purchase return changes the purchase list.
    sales::ReturnRefreshHooks returns = container.read(sales::returnRefreshHooksProvider).state();
    returns.purchases = [](state::ProviderContainer& target) { target.refresh(purchases::purchaseTransactionProvider); };
    // The hooks were copied, changed in one field and are now stored whole, so callbacks set
    // earlier by other code are kept.
    container.read(sales::returnRefreshHooksProvider).setState(returns);
}

} // namespace orvella::app
