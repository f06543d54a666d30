/*
 * Asks the container to refresh three providers and reports the start and end of a fixed busy
 * period through refreshingChanged, with m_refreshing turning away calls in between.
 */
#include "products/stock/stock_refresh.h"

#include "core/session/business_info_provider.h"
#include "core/state/provider_container.h"
#include "products/models/product_providers.h"

#include <QTimer>

namespace orvella::products {

StockRefresh::StockRefresh(state::ProviderContainer& container, QObject* parent)
    : QObject(parent)
    , m_container(container)
{
}

bool StockRefresh::refreshData()
{
    if (m_refreshing)
        return false;
    // Set before the signal goes out, so a slot that calls refreshData() again gets false.
    m_refreshing = true;
    emit refreshingChanged(true);
    m_container.refresh(productProvider);
    m_container.refresh(productListProvider);
    m_container.refresh(businessInfoProvider);
    QTimer::singleShot(kGuard, this, [this] {
        m_refreshing = false;
        emit refreshingChanged(false);
    });
    return true;
}

} // namespace orvella::products
