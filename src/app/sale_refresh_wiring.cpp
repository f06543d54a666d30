#include "app/sale_refresh_wiring.h"

#include "core/state/provider_container.h"
#include "home/logic/home_providers.h"
#include "parties/models/party_providers.h"
#include "products/models/product_providers.h"
#include "sales/models/sale_providers.h"

namespace orvella::app {

void wireSaleRefreshes(state::ProviderContainer& container)
{
    sales::SaleRefreshHooks hooks = container.read(sales::saleRefreshHooksProvider).state();
    hooks.products = [](state::ProviderContainer& target) { target.refresh(products::productProvider); };
    hooks.parties = [](state::ProviderContainer& target) { target.refresh(parties::partiesProvider); };
    hooks.summary = [](state::ProviderContainer& target) { target.refresh(home::summaryInfoProvider); };
    container.read(sales::saleRefreshHooksProvider).setState(hooks);
}

} // namespace orvella::app
