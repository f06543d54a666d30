#pragma once

#include "catalogue/common/write_feedback.h"
#include "catalogue/models/brand.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace orvella {
class ClientSession;
namespace state {
class ProviderContainer;
}
} // namespace orvella

namespace orvella::catalogue {

// Brands on the server: GET, POST and DELETE "/brands". Holds only the session. Writes never
// throw: they report in snack bars (see CategoryRepo; the texts differ).
class BrandsRepo final {
public:
    explicit BrandsRepo(ClientSession& session);

    // The list under "data"; another status throws ApiError "Failed to fetch brands: <status>".
    QCoro::Task<QList<Brand>> fetchAllBrands();

    // Form field "brandName"; success "Added successful!", failure "Brand creation failed: " + message.
    QCoro::Task<void> addBrand(
        std::shared_ptr<WriteFeedback> feedback, QString name, state::ProviderContainer& container);
    // Form fields "brandName", "_method" = "put"; success "update successful!", failure
    // "Brand update failed: " + message.
    QCoro::Task<void> editBrand(std::shared_ptr<WriteFeedback> feedback, std::optional<JsonNumber> id,
        QString name, state::ProviderContainer& container);
    // True on 200; otherwise "Failed to delete brand.".
    QCoro::Task<bool> deleteBrand(std::optional<JsonNumber> id, std::shared_ptr<WriteFeedback> feedback);

private:
    ClientSession* m_session;
};

} // namespace orvella::catalogue
