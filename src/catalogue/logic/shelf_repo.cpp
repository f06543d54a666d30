/*
 * Fetches the shelf list and sends the creation, update and deletion of a shelf. The writes share
 * kShelves, which tells list_writes the path, the noun for the reports and the provider of the
 * list; the fetch goes through crud::http and does not use it. Each method starts one task and
 * awaits it, so it finishes only after that task has.
 */
#include "catalogue/logic/shelf_repo.h"

#include "catalogue/logic/catalogue_providers.h"
#include "catalogue/logic/list_record_writes.h"
#include "core/crud/record_fetch.h"
#include "core/crud/session_http.h"
#include "core/crud/write_report.h"
#include "core/state/provider_container.h"

namespace orvella::catalogue {

namespace {
// fetchAllShelves spells the path again for itself, so a change here has to be made there too.
const list_writes::JsonList<ShelfListModel> kShelves { QStringLiteral("/shelfs"), QStringLiteral("Shelf"),
    shelfListProvider };
} // namespace

// Keeps a bare pointer: the session has to outlive the repo and its running tasks.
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
    auto writing = list_writes::createJson(m_session, std::move(feedback), kShelves,
        { { QStringLiteral("name"), name }, { QStringLiteral("status"), status } }, container);
    co_await writing;
}

QCoro::Task<void> ShelfRepo::updateShelf(std::shared_ptr<crud::WriteFeedback> feedback, qint64 shelfId,
    QString name, state::ProviderContainer& container, QString status)
{
    auto writing = list_writes::updateJson(m_session, std::move(feedback), kShelves, shelfId,
        { { QStringLiteral("name"), name }, { QStringLiteral("status"), status } }, container);
    co_await writing;
}

QCoro::Task<bool> ShelfRepo::deleteShelf(
    std::shared_ptr<crud::WriteFeedback> feedback, qint64 shelfId, state::ProviderContainer& container)
{
    auto removing = list_writes::removeJson(m_session, std::move(feedback), kShelves, shelfId, container);
    co_return co_await removing;
}

} // namespace orvella::catalogue
