/*
 * Fetches the categories and sends their creation, update and deletion. The fetch parses the list
 * itself; the writes pass kTexts to named_writes, and the two saves add a callback that refreshes
 * categoryProvider. A deletion gives its outcome as a bool and passes no such callback.
 */
#include "catalogue/models/category_repo.h"

#include "catalogue/common/request_body.h"
#include "catalogue/common/write_report.h"
#include "catalogue/models/catalogue_http.h"
#include "catalogue/models/catalogue_providers.h"
#include "catalogue/models/named_record_writes.h"
#include "core/state/provider_container.h"

namespace orvella::catalogue {

namespace {
// Read by position. The closing true is methodFirst, so the update form holds "_method" = "put"
// and then categoryName, the reverse of the order for brands.
const NamedRecordTexts kTexts {
    QStringLiteral("/categories"),
    QStringLiteral("categoryName"),
    QStringLiteral("Added successful!"),
    QStringLiteral("Added successful!"),
    QStringLiteral("Category creation failed: "),
    QStringLiteral("Category creation failed: "),
    QStringLiteral("Failed to delete category."),
    true,
};
} // namespace

CategoryRepo::CategoryRepo(ClientSession& session)
    : m_session(&session)
{
}

QCoro::Task<QList<CategoryModel>> CategoryRepo::fetchAllCategory()
{
    auto awaited26 = http::fetchDataList(
        m_session, QStringLiteral("/categories"), QStringLiteral("Failed to fetch categories: "));
    const Json data = co_await awaited26;
    QList<CategoryModel> list;
    // An empty list gives an empty result, while one malformed element fails the whole fetch.
    for (const Json& element : data)
        list.append(CategoryModel::fromJson(element));
    co_return list;
}

QCoro::Task<void> CategoryRepo::addCategory(
    std::shared_ptr<WriteFeedback> feedback, QString name, state::ProviderContainer& container)
{
    {
        auto awaited27 = named_writes::create(m_session, std::move(feedback), kTexts, std::move(name),
            [&container] { container.refresh(categoryProvider); });
        co_await awaited27;
    }
}

QCoro::Task<void> CategoryRepo::editCategory(std::shared_ptr<WriteFeedback> feedback,
    std::optional<JsonNumber> id, QString name, state::ProviderContainer& container)
{
    {
        // id is passed on as it came, absent or not; pathIdText turns it into the last part of the
        // path.
        auto awaited28 = named_writes::update(m_session, std::move(feedback), kTexts, id, std::move(name),
            [&container] { container.refresh(categoryProvider); });
        co_await awaited28;
    }
}

QCoro::Task<bool> CategoryRepo::deleteCategory(
    std::optional<JsonNumber> id, std::shared_ptr<WriteFeedback> feedback)
{
    auto awaited29 = named_writes::remove(m_session, std::move(feedback), kTexts, id);
    co_return co_await awaited29;
}

} // namespace orvella::catalogue
