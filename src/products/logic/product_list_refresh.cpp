/*
 * Gives GuardedRefresh its guard time and a callback that invalidates three providers. The
 * callback captures the container by reference, so the container must outlive every refresh this
 * object can still run.
 */
#include "products/logic/product_list_refresh.h"

#include "catalogue/logic/catalogue_providers.h"
#include "core/state/provider_container.h"
#include "products/logic/product_providers.h"

namespace orvella::products {

ProductListRefresh::ProductListRefresh(state::ProviderContainer& container, QObject* parent)
    : GuardedRefresh(
          kGuard,
          [&container] {
              container.invalidate(productProvider);
              container.invalidate(catalogue::categoryProvider);
              container.invalidate(fetchSettingProvider);
          },
          parent)
{
}

} // namespace orvella::products
