#include "catalogue/logic/rack_repo.h"

#include "core/crud/request_body.h"
#include "core/crud/write_report.h"
#include "core/crud/record_fetch.h"
#include "core/crud/session_http.h"
#include "catalogue/logic/catalogue_providers.h"
#include "catalogue/logic/record_write_texts.h"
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
    const crud::WriteTexts texts = recordWriteTexts(crud::WriteKind::Create, QStringLiteral("Rack"), true);
    const FormFields fields = rackFields(name, status, shelfIds);
    ClientSession* session = m_session;
    {
        auto awaited41 = crud::runReportedWrite(
            std::move(feedback),
            [session, fields] {
                return crud::http::upload(
                    session, QStringLiteral("/racks"), fields, QStringLiteral("rack_create_permit"));
            },
            texts, [&container] { container.invalidate(rackListProvider); });
        co_await awaited41;
    }
}

QCoro::Task<void> RackRepo::updateRack(std::shared_ptr<crud::WriteFeedback> feedback, qint64 rackId, QString name,
    state::ProviderContainer& container, QList<qint64> shelfIds, QString status)
{
    const crud::WriteTexts texts = recordWriteTexts(crud::WriteKind::Update, QStringLiteral("Rack"), true);
    FormFields fields { { QStringLiteral("_method"), QStringLiteral("put") } };
    fields.append(rackFields(name, status, shelfIds));
    const QString path = QStringLiteral("/racks/") + QString::number(rackId);
    ClientSession* session = m_session;
    {
        auto awaited42 = crud::runReportedWrite(
            std::move(feedback),
            [session, path, fields] {
                return crud::http::upload(session, path, fields, QStringLiteral("rack_update_permit"));
            },
            texts, [&container] { container.invalidate(rackListProvider); });
        co_await awaited42;
    }
}

QCoro::Task<bool> RackRepo::deleteRack(
    std::shared_ptr<crud::WriteFeedback> feedback, qint64 rackId, state::ProviderContainer& container)
{
    const crud::WriteTexts texts = recordWriteTexts(crud::WriteKind::Delete, QStringLiteral("Rack"), true);
    const QString path = QStringLiteral("/racks/") + QString::number(rackId);
    ClientSession* session = m_session;
    auto awaited43 = crud::runReportedWrite(
        std::move(feedback),
        [session, path] { return crud::http::remove(session, path, QStringLiteral("rack_delete_permit")); }, texts,
        [&container] { container.invalidate(rackListProvider); });
    co_return co_await awaited43;
}

} // namespace orvella::catalogue
