#pragma once

#include "core/crud/write_feedback.h"
#include "catalogue/logic/list_answers.h"
#include "core/runtime/core_fwd.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace orvella::catalogue {

// Shelves on the server (the path is spelled "/shelfs"). Writes send JSON objects of text
// members through the write client, name no permission, report in the overlay and snack bars,
// invalidate shelfListProvider on success and never throw.
class ShelfRepo final {
public:
    explicit ShelfRepo(ClientSession& session);

    // GET "/shelfs"; another status: ApiError "Failed to fetch shelf list. Status: <status>".
    QCoro::Task<ShelfListModel> fetchAllShelves();

    // {"name", "status"}; 200 or 201 is a success, and the form page is closed.
    QCoro::Task<void> createShelf(std::shared_ptr<crud::WriteFeedback> feedback, QString name,
        state::ProviderContainer& container, QString status);
    // {"_method": "put", "name", "status"} to "/shelfs/<id>"; 200 only.
    QCoro::Task<void> updateShelf(std::shared_ptr<crud::WriteFeedback> feedback, qint64 shelfId, QString name,
        state::ProviderContainer& container, QString status);
    QCoro::Task<bool> deleteShelf(
        std::shared_ptr<crud::WriteFeedback> feedback, qint64 shelfId, state::ProviderContainer& container);

private:
    ClientSession* m_session;
};

} // namespace orvella::catalogue
