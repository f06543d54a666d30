#pragma once

#include "core/crud/write_feedback.h"
#include "catalogue/logic/list_answers.h"
#include "core/runtime/core_fwd.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace orvella::catalogue {

// Variations on the server. Writes send JSON objects of text members through the write
// client, name no permission, report in the overlay and snack bars, invalidate
// variationListProvider on success and never throw.
class VariationRepo final {
public:
    explicit VariationRepo(ClientSession& session);

    // GET "/variations"; another status: ApiError "Failed to fetch variation list. Status: <status>".
    QCoro::Task<VariationListModel> fetchAllVariations();

    // {"name", "values", "status"}; values is the list joined with ","; 200 or 201 is a
    // success, and the form page is closed.
    QCoro::Task<void> createVariation(std::shared_ptr<crud::WriteFeedback> feedback,
        state::ProviderContainer& container, QString name, QString status, QString values);
    // {"_method": "put", "name", "values", "status"} to "/variations/<id>"; 200 only.
    QCoro::Task<void> updateVariation(std::shared_ptr<crud::WriteFeedback> feedback, qint64 id, QString name,
        state::ProviderContainer& container, QString status, QString values);
    QCoro::Task<bool> deleteVariation(
        std::shared_ptr<crud::WriteFeedback> feedback, qint64 id, state::ProviderContainer& container);

private:
    ClientSession* m_session;
};

} // namespace orvella::catalogue
