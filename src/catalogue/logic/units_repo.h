#pragma once

#include "catalogue/logic/unit.h"
#include "catalogue/logic/named_record_repo.h"

namespace orvella::catalogue {

// Units on the server: GET, POST and DELETE "/units". Holds only the session. Writes never
// throw: they report in snack bars (see CategoryRepo; the texts differ).
class UnitsRepo final : public NamedRecordRepo<Unit> {
public:
    explicit UnitsRepo(ClientSession& session);

    // The list under "data"; another status throws ApiError "Failed to fetch units: <status>".
    QCoro::Task<QList<Unit>> fetchAllUnits() const { return fetchAll(); }

    // Form field "unitName"; success "Added successful!", failure "Unit creation failed: " + message.
    QCoro::Task<void> addUnit(
        std::shared_ptr<crud::WriteFeedback> feedback, QString name, state::ProviderContainer& container) const
    {
        return add(std::move(feedback), std::move(name), container);
    }
    // Form fields "unitName", "_method" = "put"; success "update successful!", failure
    // "Unit creation failed: " + message.
    QCoro::Task<void> editUnit(std::shared_ptr<crud::WriteFeedback> feedback, std::optional<JsonNumber> id,
        QString name, state::ProviderContainer& container) const
    {
        return edit(std::move(feedback), id, std::move(name), container);
    }
    // True on 200; otherwise "Failed to delete unit.".
    QCoro::Task<bool> deleteUnit(std::optional<JsonNumber> id, std::shared_ptr<crud::WriteFeedback> feedback) const
    {
        return remove(id, std::move(feedback));
    }
};

} // namespace orvella::catalogue
