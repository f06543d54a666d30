/*
 * Marks three providers stale and raises a flag that a timer lowers again, turning away calls made
 * in between.
 */
#include "products/models/product_list_refresh.h"

#include "catalogue/models/catalogue_providers.h"
#include "core/state/provider_container.h"
#include "products/models/product_providers.h"

#include <QTimer>

namespace orvella::products {

ProductListRefresh::ProductListRefresh(state::ProviderContainer& container, QObject* parent)
    : QObject(parent)
    , m_container(container)
{
}

bool ProductListRefresh::refreshData()
{
    if (m_refreshing)
        return false;
    // Set before the signal goes out, so a slot that calls refreshData again is stopped by the
    // check above.
    m_refreshing = true;
    emit refreshingChanged(true);
    m_container.invalidate(productProvider);
    m_container.invalidate(catalogue::categoryProvider);
    m_container.invalidate(fetchSettingProvider);
    QTimer::singleShot(kGuard, this, [this] {
        m_refreshing = false;
        emit refreshingChanged(false);
    });
    return true;
}

} // namespace orvella::products
