#pragma once

#include "products/logic/guarded_refresh.h"

#include <chrono>

namespace orvella::state {
class ProviderContainer;
}

namespace orvella::products {

// The stock screens' refresh: refreshes productProvider, productListProvider and
// businessInfoProvider (their fetches run on; they are not awaited), then stays "refreshing"
// for one second.
class StockRefresh final : public GuardedRefresh {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockRefresh)

public:
    static constexpr std::chrono::milliseconds kGuard { 1000 };

    explicit StockRefresh(state::ProviderContainer& container, QObject* parent = nullptr);
};

} // namespace orvella::products
