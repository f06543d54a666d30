#pragma once

#include "catalogue/logic/brand.h"
#include "catalogue/logic/named_record_repo.h"

namespace orvella::catalogue {

// Brands on the server: GET, POST and DELETE "/brands". Holds only the session. Writes never
// throw: they report in snack bars (see CategoryRepo; the texts differ).
class BrandsRepo final : public NamedRecordRepo<Brand> {
public:
    explicit BrandsRepo(ClientSession& session);

    // The list under "data"; another status throws ApiError "Failed to fetch brands: <status>".
    QCoro::Task<QList<Brand>> fetchAllBrands() const { return fetchAll(); }

    // Form field "brandName"; success "Added successful!", failure "Brand creation failed: " + message.
    QCoro::Task<void> addBrand(
        std::shared_ptr<crud::WriteFeedback> feedback, QString name, state::ProviderContainer& container) const
    {
        return add(std::move(feedback), std::move(name), container);
    }
    // Form fields "brandName", "_method" = "put"; success "update successful!", failure
    // "Brand update failed: " + message.
    QCoro::Task<void> editBrand(std::shared_ptr<crud::WriteFeedback> feedback, std::optional<JsonNumber> id,
        QString name, state::ProviderContainer& container) const
    {
        return edit(std::move(feedback), id, std::move(name), container);
    }
    // True on 200; otherwise "Failed to delete brand.".
    QCoro::Task<bool> deleteBrand(std::optional<JsonNumber> id, std::shared_ptr<crud::WriteFeedback> feedback) const
    {
        return remove(id, std::move(feedback));
    }
};

} // namespace orvella::catalogue
