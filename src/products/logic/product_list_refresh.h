#pragma once

#include "products/logic/guarded_refresh.h"

#include <chrono>

namespace orvella::state {
class ProviderContainer;
}

namespace orvella::products {

// The product list's Refresh: invalidates productProvider, the catalogue's categoryProvider and
// fetchSettingProvider (each fetches again when watched, not awaited here), then stays
// "refreshing" for 500 ms.
class ProductListRefresh final : public GuardedRefresh {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductListRefresh)

public:
    static constexpr std::chrono::milliseconds kGuard { 500 };

    ProductListRefresh(state::ProviderContainer& container, QObject* parent = nullptr);
};

} // namespace orvella::products
