/*
 * Fetches the brands and sends their creation, update and deletion through named_writes, which all
 * three steer with kTexts. The saves also hand over a callback that refreshes brandsProvider, so
 * that the list is renewed after a success; the deletion hands over none.
 */
#include "catalogue/models/brands_repo.h"

#include "catalogue/models/catalogue_http.h"
#include "catalogue/models/catalogue_providers.h"
#include "catalogue/models/named_record_writes.h"
#include "core/state/provider_container.h"

namespace orvella::catalogue {

namespace {
// Positional, and the last value is methodFirst: false puts brandName before "_method" in an
// update.
const NamedRecordTexts kTexts {
    QStringLiteral("/brands"),
    QStringLiteral("brandName"),
    QStringLiteral("Added successful!"),
    QStringLiteral("update successful!"),
    QStringLiteral("Brand creation failed: "),
    QStringLiteral("Brand update failed: "),
    QStringLiteral("Failed to delete brand."),
    false,
};
} // namespace

BrandsRepo::BrandsRepo(ClientSession& session)
    : m_session(&session)
{
}

QCoro::Task<QList<Brand>> BrandsRepo::fetchAllBrands()
{
    auto awaited2 = http::fetchDataList(
        m_session, QStringLiteral("/brands"), QStringLiteral("Failed to fetch brands: "));
    const Json data = co_await awaited2;
    QList<Brand> list;
    // One element that cannot be read throws and fails the whole fetch; no partial list is
    // returned.
    for (const Json& element : data)
        list.append(Brand::fromJson(element));
    co_return list;
}

QCoro::Task<void> BrandsRepo::addBrand(
    std::shared_ptr<WriteFeedback> feedback, QString name, state::ProviderContainer& container)
{
    {
        // The callback holds the container by reference, so the container has to live until the
        // write is over.
        auto awaited3 = named_writes::create(m_session, std::move(feedback), kTexts, std::move(name),
            [&container] { container.refresh(brandsProvider); });
        co_await awaited3;
    }
}

QCoro::Task<void> BrandsRepo::editBrand(std::shared_ptr<WriteFeedback> feedback, std::optional<JsonNumber> id,
    QString name, state::ProviderContainer& container)
{
    {
        auto awaited4 = named_writes::update(m_session, std::move(feedback), kTexts, id, std::move(name),
            [&container] { container.refresh(brandsProvider); });
        co_await awaited4;
    }
}

QCoro::Task<bool> BrandsRepo::deleteBrand(
    std::optional<JsonNumber> id, std::shared_ptr<WriteFeedback> feedback)
{
    auto awaited5 = named_writes::remove(m_session, std::move(feedback), kTexts, id);
    co_return co_await awaited5;
}

} // namespace orvella::catalogue
