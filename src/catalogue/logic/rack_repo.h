#pragma once

#include "core/crud/write_feedback.h"
#include "catalogue/logic/list_answers.h"
#include "core/net/url_query.h"
#include "core/runtime/core_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>

namespace orvella::catalogue {

// Racks on the server. Writes go through the write client's multipart upload (no file) and
// DELETE, naming "rack_create_permit", "rack_update_permit" and "rack_delete_permit"; they
// report in the overlay and snack bars, invalidate rackListProvider on success, and never
// throw.
class RackRepo final {
public:
    explicit RackRepo(ClientSession& session);

    // GET "/racks"; another status: ApiError "Failed to fetch rack list. Status: <status>".
    QCoro::Task<RackListModel> fetchAllRacks();

    // Fields "name", "status", "shelf_id[0]", ...; 200 or 201 is a success, and the form
    // page is closed.
    QCoro::Task<void> createRack(std::shared_ptr<crud::WriteFeedback> feedback, QString name,
        state::ProviderContainer& container, QList<qint64> shelfIds, QString status);
    // POST "/racks/<id>" with "_method" = "put" first; 200 only.
    QCoro::Task<void> updateRack(std::shared_ptr<crud::WriteFeedback> feedback, qint64 rackId, QString name,
        state::ProviderContainer& container, QList<qint64> shelfIds, QString status);
    // DELETE "/racks/<id>": true on 200.
    QCoro::Task<bool> deleteRack(
        std::shared_ptr<crud::WriteFeedback> feedback, qint64 rackId, state::ProviderContainer& container);

    // The multipart fields of a create (update adds "_method" = "put" in front).
    static FormFields rackFields(const QString& name, const QString& status, const QList<qint64>& shelfIds);

private:
    ClientSession* m_session;
};

} // namespace orvella::catalogue
