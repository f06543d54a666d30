/*
 * Lists, creates, updates and deletes racks over the given session. Both saves build their form
 * with rackFields and send it by list_writes::upload, and deletion uses list_writes::remove; each
 * write passes on the container and rackListProvider along with its texts and permission name. The
 * session is held as a plain pointer and the container comes by reference, so both must outlive a
 * running task.
 */
#include "catalogue/logic/rack_repo.h"

#include "catalogue/logic/catalogue_providers.h"
#include "catalogue/logic/list_record_writes.h"
#include "catalogue/logic/record_write_texts.h"
#include "core/crud/record_fetch.h"
#include "core/crud/request_body.h"
#include "core/crud/session_http.h"
#include "core/crud/write_report.h"
#include "core/state/provider_container.h"

namespace orvella::catalogue {

RackRepo::RackRepo(ClientSession& session)
    : m_session(&session)
{
}

QCoro::Task<RackListModel> RackRepo::fetchAllRacks()
{
    auto fetched = crud::http::fetchModel<RackListModel>(
        m_session, QStringLiteral("/racks"), QStringLiteral("Failed to fetch rack list. Status: "));
    co_return co_await fetched;
}

// Ids become indexed fields after name and status: shelves 4 and 9 are sent as shelf_id[0]=4 and
// shelf_id[1]=9, in the order given.
FormFields RackRepo::rackFields(const QString& name, const QString& status, const QList<qint64>& shelfIds)
{
    FormFields fields { { QStringLiteral("name"), name }, { QStringLiteral("status"), status } };
    QStringList ids;
    for (qint64 id : shelfIds)
        ids.append(QString::number(id));
    crud::appendListFields(fields, QStringLiteral("shelf_id"), ids);
    return fields;
}

QCoro::Task<void> RackRepo::createRack(std::shared_ptr<crud::WriteFeedback> feedback, QString name,
    state::ProviderContainer& container, QList<qint64> shelfIds, QString status)
{
    // The final true adds the refusal text, here "Permission denied to create rack.", to go with
    // the permission named in the upload.
    const crud::WriteTexts texts = recordWriteTexts(crud::WriteKind::Create, QStringLiteral("Rack"), true);
    const FormFields fields = rackFields(name, status, shelfIds);
    auto writing = list_writes::upload(m_session, std::move(feedback), QStringLiteral("/racks"), fields,
        QStringLiteral("rack_create_permit"), texts, container, rackListProvider);
    co_await writing;
}

QCoro::Task<void> RackRepo::updateRack(std::shared_ptr<crud::WriteFeedback> feedback, qint64 rackId, QString name,
    state::ProviderContainer& container, QList<qint64> shelfIds, QString status)
{
    const crud::WriteTexts texts = recordWriteTexts(crud::WriteKind::Update, QStringLiteral("Rack"), true);
    // "_method" has to be in the list before the shared fields are appended, which keeps it first
    // in the form.
    FormFields fields { { QStringLiteral("_method"), QStringLiteral("put") } };
    fields.append(rackFields(name, status, shelfIds));
    const QString path = QStringLiteral("/racks/") + QString::number(rackId);
    auto writing = list_writes::upload(m_session, std::move(feedback), path, fields,
        QStringLiteral("rack_update_permit"), texts, container, rackListProvider);
    co_await writing;
}

QCoro::Task<bool> RackRepo::deleteRack(
    std::shared_ptr<crud::WriteFeedback> feedback, qint64 rackId, state::ProviderContainer& container)
{
    // These locals stay in the coroutine's frame until the removal has finished, so they remain
    // valid across the wait.
    const crud::WriteTexts texts = recordWriteTexts(crud::WriteKind::Delete, QStringLiteral("Rack"), true);
    const QString path = QStringLiteral("/racks/") + QString::number(rackId);
    auto removing = list_writes::remove(m_session, std::move(feedback), path,
        QStringLiteral("rack_delete_permit"), texts, container, rackListProvider);
    co_return co_await removing;
}

} // namespace orvella::catalogue
