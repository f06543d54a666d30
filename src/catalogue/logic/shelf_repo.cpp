#include "catalogue/logic/shelf_repo.h"

#include "core/crud/request_body.h"
#include "core/crud/write_report.h"
#include "core/crud/record_fetch.h"
#include "core/crud/session_http.h"
#include "catalogue/logic/catalogue_providers.h"
#include "catalogue/logic/record_write_texts.h"
#include "core/state/provider_container.h"

namespace orvella::catalogue {

ShelfRepo::ShelfRepo(ClientSession& session)
    : m_session(&session)
{
}

QCoro::Task<ShelfListModel> ShelfRepo::fetchAllShelves()
{
    auto fetched = crud::http::fetchModel<ShelfListModel>(
        m_session, QStringLiteral("/shelfs"), QStringLiteral("Failed to fetch shelf list. Status: "));
    co_return co_await fetched;
}

QCoro::Task<void> ShelfRepo::createShelf(std::shared_ptr<crud::WriteFeedback> feedback, QString name,
    state::ProviderContainer& container, QString status)
{
    const crud::WriteTexts texts = recordWriteTexts(crud::WriteKind::Create, QStringLiteral("Shelf"), false);
    const QString body
        = crud::jsonTextObject({ { QStringLiteral("name"), name }, { QStringLiteral("status"), status } });
    ClientSession* session = m_session;
    {
        auto awaited45 = crud::runReportedWrite(
            std::move(feedback),
            [session, body] { return crud::http::postJson(session, QStringLiteral("/shelfs"), body); }, texts,
            [&container] { container.invalidate(shelfListProvider); });
        co_await awaited45;
    }
}

QCoro::Task<void> ShelfRepo::updateShelf(std::shared_ptr<crud::WriteFeedback> feedback, qint64 shelfId,
    QString name, state::ProviderContainer& container, QString status)
{
    const crud::WriteTexts texts = recordWriteTexts(crud::WriteKind::Update, QStringLiteral("Shelf"), false);
    const QString body = crud::jsonTextObject({ { QStringLiteral("_method"), QStringLiteral("put") },
        { QStringLiteral("name"), name }, { QStringLiteral("status"), status } });
    const QString path = QStringLiteral("/shelfs/") + QString::number(shelfId);
    ClientSession* session = m_session;
    {
        auto awaited46 = crud::runReportedWrite(
            std::move(feedback), [session, path, body] { return crud::http::postJson(session, path, body); }, texts,
            [&container] { container.invalidate(shelfListProvider); });
        co_await awaited46;
    }
}

QCoro::Task<bool> ShelfRepo::deleteShelf(
    std::shared_ptr<crud::WriteFeedback> feedback, qint64 shelfId, state::ProviderContainer& container)
{
    const crud::WriteTexts texts = recordWriteTexts(crud::WriteKind::Delete, QStringLiteral("Shelf"), false);
    const QString path = QStringLiteral("/shelfs/") + QString::number(shelfId);
    ClientSession* session = m_session;
    auto awaited47 = crud::runReportedWrite(
        std::move(feedback), [session, path] { return crud::http::remove(session, path); }, texts,
        [&container] { container.invalidate(shelfListProvider); });
    co_return co_await awaited47;
}

} // namespace orvella::catalogue
