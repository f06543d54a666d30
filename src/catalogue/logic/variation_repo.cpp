/*
 * Fetches the variation list and sends the creation, update and deletion of a variation. A save
 * packs its arguments into pairs of name and text and leaves the request, the reports and the
 * invalidation of the list to list_writes, steered by kVariations. The fetch names its path itself
 * and returns the parsed model.
 */
#include "catalogue/logic/variation_repo.h"

#include "catalogue/logic/catalogue_providers.h"
#include "catalogue/logic/list_record_writes.h"
#include "core/crud/record_fetch.h"
#include "core/crud/session_http.h"
#include "core/crud/write_report.h"
#include "core/state/provider_container.h"

namespace orvella::catalogue {

namespace {
const list_writes::JsonList<VariationListModel> kVariations { QStringLiteral("/variations"),
    QStringLiteral("Variation"), variationListProvider };
} // namespace

VariationRepo::VariationRepo(ClientSession& session)
    : m_session(&session)
{
}

QCoro::Task<VariationListModel> VariationRepo::fetchAllVariations()
{
    auto fetched = crud::http::fetchModel<VariationListModel>(
        m_session, QStringLiteral("/variations"), QStringLiteral("Failed to fetch variation list. Status: "));
    co_return co_await fetched;
}

// Name, status and values are all QString, so a call with them in the wrong order still compiles;
// updateVariation has the container between name and status, this one before all three.
QCoro::Task<void> VariationRepo::createVariation(std::shared_ptr<crud::WriteFeedback> feedback,
    state::ProviderContainer& container, QString name, QString status, QString values)
{
    // values goes out as a single text such as "S,M", although VariationData::fromJson reads the
    // member back only as a list.
    auto writing = list_writes::createJson(m_session, std::move(feedback), kVariations,
        { { QStringLiteral("name"), name }, { QStringLiteral("values"), values },
            { QStringLiteral("status"), status } },
        container);
    co_await writing;
}

QCoro::Task<void> VariationRepo::updateVariation(std::shared_ptr<crud::WriteFeedback> feedback, qint64 id,
    QString name, state::ProviderContainer& container, QString status, QString values)
{
    auto writing = list_writes::updateJson(m_session, std::move(feedback), kVariations, id,
        { { QStringLiteral("name"), name }, { QStringLiteral("values"), values },
            { QStringLiteral("status"), status } },
        container);
    co_await writing;
}

QCoro::Task<bool> VariationRepo::deleteVariation(
    std::shared_ptr<crud::WriteFeedback> feedback, qint64 id, state::ProviderContainer& container)
{
    auto removing = list_writes::removeJson(m_session, std::move(feedback), kVariations, id, container);
    co_return co_await removing;
}

} // namespace orvella::catalogue
