#pragma once

#include "core/crud/loading_overlay_port.h"
#include "core/runtime/core_fwd.h"
#include "products/logic/product_settings.h"
#include "products/logic/update_product_setting_model.h"

#include <QCoroTask>

namespace orvella::products {

// The product field settings on the server. It holds nothing between calls. overlay is the
// global loading overlay (may be null: nothing is shown then).
class ProductSettingRepo final {
public:
    ProductSettingRepo(ClientSession& session, crud::LoadingOverlayPort* overlay);

    // GET "/product-settings", reporting in the overlay: the overlay is closed when the answer
    // arrives; a refusal shows its "message" (or "Failed to Setting") and fails with its
    // "message" (or "Failed to fetch Setting"); every failure then shows "Error: " and its text,
    // which is also the message of the ApiError thrown.
    QCoro::Task<GetProductSettingModel> fetchProductSetting();

    // POST "/product-settings", multipart, the model's 34 fields in order, under the overlay
    // status "Updating", sent straight through the platform client (no permission asked, and a
    // 401 is a failure like any other). 200 gives true; another status shows its "message" (or
    // "Failed to update") as an error toast, and an error shows "Error: " and its text; both
    // give false. Never throws.
    QCoro::Task<bool> updateProductSetting(settings::UpdateProductSettingModel model);

private:
    ClientSession* m_session;
    crud::LoadingOverlayPort* m_overlay;
};

} // namespace orvella::products
