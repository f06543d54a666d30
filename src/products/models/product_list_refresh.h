#pragma once

#include <QObject>

#include <chrono>

namespace orvella::state {
class ProviderContainer;
}

namespace orvella::products {

// The product list's Refresh: invalidates productProvider, the catalogue's categoryProvider and
// fetchSettingProvider (each fetches again when watched, not awaited here), then stays
// "refreshing" for 500 ms, during which another refresh does nothing. The screen owns it (as a
// child); once it is gone its pending end never runs.
class ProductListRefresh final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductListRefresh)

public:
    static constexpr std::chrono::milliseconds kGuard { 500 };

    ProductListRefresh(state::ProviderContainer& container, QObject* parent = nullptr);

    bool isRefreshing() const { return m_refreshing; }

    // Does nothing while refreshing; returns whether this call refreshed.
    bool refreshData();

signals:
    // The refreshing mark was set or cleared (the Refresh button shows a small progress circle
    // while it is set).
    void refreshingChanged(bool refreshing);

private:
    state::ProviderContainer& m_container;
    bool m_refreshing = false;
};

} // namespace orvella::products
