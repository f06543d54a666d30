#pragma once

#include "core/crud/loading_overlay_port.h"
#include "catalogue/logic/create_models_model.h"
#include "catalogue/logic/list_answers.h"
#include "core/runtime/core_fwd.h"

#include <QCoroTask>
#include <QString>

namespace orvella::catalogue {

// Product models on the server. The fetch goes through the read client and reports in the
// loading overlay; the writes go through the platform client directly (multipart POSTs and a
// DELETE with "Accept" and "Authorization"), answer true or false and show their failures as
// overlay error toasts; success notices, refreshing and closing are the caller's.
class ProductModelsRepo final {
public:
    // overlay may be null: nothing is shown then.
    ProductModelsRepo(ClientSession& session, crud::LoadingOverlayPort* overlay);

    // GET "/product-models"; failures as fetchWithOverlay: the answer's "message" or
    // "Failed to fetch models", then "Error: " and the failure's text, which is also the
    // message of the ApiError raised.
    QCoro::Task<product_models::ProductModelsModel> fetchModelsList();

    QCoro::Task<bool> addProductModel(QString name, QString status);
    // Multipart "name", "status" to "/product-models"; 200 or 201 is a success.
    QCoro::Task<bool> createModels(product_models::CreateModelsModel model);
    // idText parsed as a number (absent when it is not one).
    QCoro::Task<bool> editProductModel(QString idText, QString name, QString status);
    // Multipart "name", "status", "_method" = "put" to "/product-models/<id>"; 200 only.
    QCoro::Task<bool> updateModels(product_models::CreateModelsModel model);
    QCoro::Task<bool> deleteProductModel(QString idText);
    // DELETE "/product-models/<id>" under the overlay "Processing"; 200 only.
    QCoro::Task<bool> deleteModel(QString idText);

private:
    ClientSession* m_session;
    crud::LoadingOverlayPort* m_overlay;
};

} // namespace orvella::catalogue
