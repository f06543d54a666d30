/*
 * Gives the guarded base class its guard time and an action that refreshes three providers in
 * turn; the action holds the container by reference, so the container must outlive its last run.
 */
#include "products/stock/logic/stock_refresh.h"

#include "core/session/business_info_provider.h"
#include "core/state/provider_container.h"
#include "products/logic/product_providers.h"

namespace orvella::products {

StockRefresh::StockRefresh(state::ProviderContainer& container, QObject* parent)
    : GuardedRefresh(
          kGuard,
          [&container] {
              container.refresh(productProvider);
              container.refresh(productListProvider);
              container.refresh(businessInfoProvider);
          },
          parent)
{
}

} // namespace orvella::products
