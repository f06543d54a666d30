/*
 * Runs the unit requests over one session. Reading turns the entries of the answer into Unit
 * records, while the writes hand kTexts and the given values to the shared named_writes helpers.
 * Adding and editing also pass a callback that refreshes unitsProvider; deleting passes none. The
 * session is held as a plain pointer, so it must outlive the repo's use of it.
 */
#include "catalogue/models/units_repo.h"

#include "catalogue/models/catalogue_http.h"
#include "catalogue/models/catalogue_providers.h"
#include "catalogue/models/named_record_writes.h"
#include "core/state/provider_container.h"

namespace orvella::catalogue {

namespace {
const NamedRecordTexts kTexts {
    QStringLiteral("/units"),
    QStringLiteral("unitName"),
    QStringLiteral("Added successful!"),
    QStringLiteral("update successful!"),
    QStringLiteral("Unit creation failed: "),
    QStringLiteral("Unit creation failed: "),
    QStringLiteral("Failed to delete unit."),
    false,
};
} // namespace

UnitsRepo::UnitsRepo(ClientSession& session)
    : m_session(&session)
{
}

QCoro::Task<QList<Unit>> UnitsRepo::fetchAllUnits()
{
    auto awaited48
        = http::fetchDataList(m_session, QStringLiteral("/units"), QStringLiteral("Failed to fetch units: "));
    const Json data = co_await awaited48;
    QList<Unit> list;
    // Entries are read in order, and one that Unit::fromJson rejects ends the fetch, so a partial
    // list is never returned.
    for (const Json& element : data)
        list.append(Unit::fromJson(element));
    co_return list;
}

QCoro::Task<void> UnitsRepo::addUnit(
    std::shared_ptr<WriteFeedback> feedback, QString name, state::ProviderContainer& container)
{
    {
        // The callback holds the container by reference, so the container must live until the
        // write has finished.
        auto awaited49 = named_writes::create(m_session, std::move(feedback), kTexts, std::move(name),
            [&container] { container.refresh(unitsProvider); });
        co_await awaited49;
    }
}

QCoro::Task<void> UnitsRepo::editUnit(std::shared_ptr<WriteFeedback> feedback, std::optional<JsonNumber> id,
    QString name, state::ProviderContainer& container)
{
    {
        auto awaited50 = named_writes::update(m_session, std::move(feedback), kTexts, id, std::move(name),
            [&container] { container.refresh(unitsProvider); });
        co_await awaited50;
    }
}

QCoro::Task<bool> UnitsRepo::deleteUnit(std::optional<JsonNumber> id, std::shared_ptr<WriteFeedback> feedback)
{
    auto awaited51 = named_writes::remove(m_session, std::move(feedback), kTexts, id);
    co_return co_await awaited51;
}

} // namespace orvella::catalogue
