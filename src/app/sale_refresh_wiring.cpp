#include "app/sale_refresh_wiring.h"

#include "core/state/provider_container.h"
#include "parties/models/party_providers.h"
#include "sales/models/sale_providers.h"

namespace orvella::app {

void wireSaleRefreshes(state::ProviderContainer& container)
{
    sales::SaleRefreshHooks hooks = container.read(sales::saleRefreshHooksProvider).state();
    hooks.parties = [](state::ProviderContainer& target) { target.refresh(parties::partiesProvider); };
    container.read(sales::saleRefreshHooksProvider).setState(hooks);
}

} // namespace orvella::app
