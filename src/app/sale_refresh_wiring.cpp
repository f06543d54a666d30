/*
 * Connects recorded sales to the products, parties and home parts of the program. The sale code
 * gets hooks it can call to refresh their providers, and the home activity list gets sales
 * converted one by one into activity records.
 */
#include "app/sale_refresh_wiring.h"

#include "app/activity_feed.h"
#include "core/state/provider_container.h"
#include "home/logic/home_providers.h"
#include "parties/logic/party_providers.h"
#include "products/logic/product_providers.h"
#include "sales/logic/sale_providers.h"

namespace orvella::app {

namespace {

home::ActivityRecord saleActivity(const sales::SalesTransactionModel& sale)
{
    return activityRecord(home::ActivityRecord::Kind::Sale, sale, sale.party.name, sale.saleDate);
}

} // namespace

void wireSaleRefreshes(state::ProviderContainer& container)
{
    // Works on a local copy and stores it back whole, so a hook that is not assigned below keeps
    // its earlier value.
    sales::SaleRefreshHooks hooks = container.read(sales::saleRefreshHooksProvider).state();
    hooks.products = [](state::ProviderContainer& target) { target.refresh(products::productProvider); };
    hooks.parties = [](state::ProviderContainer& target) { target.refresh(parties::partiesProvider); };
    hooks.summary = [](state::ProviderContainer& target) { target.refresh(home::summaryInfoProvider); };
    container.read(sales::saleRefreshHooksProvider).setState(hooks);

    // Home's Recent Activity follows the sales list.
    container.overrideWith(home::saleActivityProvider, activityOf<sales::salesTransactionProvider, saleActivity>);
}

} // namespace orvella::app
