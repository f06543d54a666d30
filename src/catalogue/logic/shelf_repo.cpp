#include "catalogue/logic/shelf_repo.h"

#include "catalogue/logic/catalogue_providers.h"
#include "catalogue/logic/list_record_writes.h"
#include "catalogue/logic/record_write_texts.h"
#include "core/crud/record_fetch.h"
#include "core/crud/request_body.h"
#include "core/crud/session_http.h"
#include "core/crud/write_report.h"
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
    auto writing = list_writes::postJson(
        m_session, std::move(feedback), QStringLiteral("/shelfs"), body, texts, container, shelfListProvider);
    co_await writing;
}

QCoro::Task<void> ShelfRepo::updateShelf(std::shared_ptr<crud::WriteFeedback> feedback, qint64 shelfId,
    QString name, state::ProviderContainer& container, QString status)
{
    const crud::WriteTexts texts = recordWriteTexts(crud::WriteKind::Update, QStringLiteral("Shelf"), false);
    const QString body = crud::jsonTextObject({ { QStringLiteral("_method"), QStringLiteral("put") },
        { QStringLiteral("name"), name }, { QStringLiteral("status"), status } });
    const QString path = QStringLiteral("/shelfs/") + QString::number(shelfId);
    auto writing = list_writes::postJson(
        m_session, std::move(feedback), path, body, texts, container, shelfListProvider);
    co_await writing;
}

QCoro::Task<bool> ShelfRepo::deleteShelf(
    std::shared_ptr<crud::WriteFeedback> feedback, qint64 shelfId, state::ProviderContainer& container)
{
    const crud::WriteTexts texts = recordWriteTexts(crud::WriteKind::Delete, QStringLiteral("Shelf"), false);
    const QString path = QStringLiteral("/shelfs/") + QString::number(shelfId);
    auto removing = list_writes::remove(
        m_session, std::move(feedback), path, std::nullopt, texts, container, shelfListProvider);
    co_return co_await removing;
}

} // namespace orvella::catalogue
