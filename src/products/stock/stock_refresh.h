#pragma once

#include <QObject>

#include <chrono>

namespace orvella::state {
class ProviderContainer;
}

namespace orvella::products {

// The stock screens' refresh: refreshes productProvider, productListProvider and
// businessInfoProvider (their fetches run on; they are not awaited), then stays "refreshing"
// for one second, during which another refresh does nothing. The screen owns it (as a child);
// once it is gone its pending end never runs.
class StockRefresh final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockRefresh)

public:
    static constexpr std::chrono::milliseconds kGuard { 1000 };

    explicit StockRefresh(state::ProviderContainer& container, QObject* parent = nullptr);

    bool isRefreshing() const { return m_refreshing; }

    // Does nothing while refreshing; returns whether this call refreshed.
    bool refreshData();

signals:
    void refreshingChanged(bool refreshing);

private:
    state::ProviderContainer& m_container;
    bool m_refreshing = false;
};

} // namespace orvella::products
