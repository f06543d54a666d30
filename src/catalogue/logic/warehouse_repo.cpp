/*
 * Loads the warehouse list while the overlay port, if there is one, shows how it goes.
 */
#include "catalogue/logic/warehouse_repo.h"

#include "core/crud/session_http.h"

namespace orvella::catalogue {

WarehouseRepo::WarehouseRepo(ClientSession& session, crud::LoadingOverlayPort* overlay)
    : m_session(&session)
    , m_overlay(overlay)
{
}

QCoro::Task<WarehouseListModel> WarehouseRepo::fetchWareHouseList()
{
    // The lambda parses the body only to make an unreadable one throw inside fetchWithOverlay,
    // where the overlay can still report it; the model returned is parsed again below.
    auto awaited56 = crud::http::fetchWithOverlay(m_session, m_overlay, QStringLiteral("/warehouses"),
        QStringLiteral("Failed to fetch warehouse"), [](const Json& b) { WarehouseListModel::fromJson(b); });
    const Json body = co_await awaited56;
    co_return WarehouseListModel::fromJson(body);
}

} // namespace orvella::catalogue
