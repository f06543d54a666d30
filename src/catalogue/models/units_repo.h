#pragma once

#include "catalogue/common/write_feedback.h"
#include "catalogue/models/unit.h"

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

// Units on the server: GET, POST and DELETE "/units". Holds only the session. Writes never
// throw: they report in snack bars (see CategoryRepo; the texts differ).
class UnitsRepo final {
public:
    explicit UnitsRepo(ClientSession& session);

    // The list under "data"; another status throws ApiError "Failed to fetch units: <status>".
    QCoro::Task<QList<Unit>> fetchAllUnits();

    // Form field "unitName"; success "Added successful!", failure "Unit creation failed: " + message.
    QCoro::Task<void> addUnit(
        std::shared_ptr<WriteFeedback> feedback, QString name, state::ProviderContainer& container);
    // Form fields "unitName", "_method" = "put"; success "update successful!", failure
    // "Unit creation failed: " + message.
    QCoro::Task<void> editUnit(std::shared_ptr<WriteFeedback> feedback, std::optional<JsonNumber> id,
        QString name, state::ProviderContainer& container);
    // True on 200; otherwise "Failed to delete unit.".
    QCoro::Task<bool> deleteUnit(std::optional<JsonNumber> id, std::shared_ptr<WriteFeedback> feedback);

private:
    ClientSession* m_session;
};

} // namespace orvella::catalogue
