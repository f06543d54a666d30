#pragma once

#include "core/crud/loading_overlay_port.h"
#include "catalogue/logic/list_answers.h"
#include "core/runtime/core_fwd.h"

#include <QCoroTask>

namespace orvella::catalogue {

// Warehouses are only read.
class WarehouseRepo final {
public:
    // overlay may be null: nothing is shown then.
    WarehouseRepo(ClientSession& session, crud::LoadingOverlayPort* overlay);

    // GET "/warehouses", reporting in the overlay: the answer's "message" or
    // "Failed to fetch warehouse", then "Error: " and the failure's text, which is also the
    // message of the ApiError raised.
    QCoro::Task<WarehouseListModel> fetchWareHouseList();

private:
    ClientSession* m_session;
    crud::LoadingOverlayPort* m_overlay;
};

} // namespace orvella::catalogue
