#include "catalogue/models/units_repo.h"

#include "catalogue/models/catalogue_http.h"
#include "catalogue/models/catalogue_providers.h"
#include "catalogue/models/named_record_writes.h"
#include "core/state/provider_container.h"

namespace orvella::catalogue {

namespace {
const NamedRecordTexts kTexts{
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
    const Json data = co_await http::fetchDataList(m_session, QStringLiteral("/units"), QStringLiteral("Failed to fetch units: "));
    QList<Unit> list;
    for (const Json& element : data)
        list.append(Unit::fromJson(element));
    co_return list;
}

QCoro::Task<void> UnitsRepo::addUnit(std::shared_ptr<WriteFeedback> feedback, QString name, state::ProviderContainer& container)
{
    co_await named_writes::create(m_session, std::move(feedback), kTexts, std::move(name),
                                  [&container] { container.refresh(unitsProvider); });
}

QCoro::Task<void> UnitsRepo::editUnit(std::shared_ptr<WriteFeedback> feedback, std::optional<JsonNumber> id, QString name,
                                 state::ProviderContainer& container)
{
    co_await named_writes::update(m_session, std::move(feedback), kTexts, id, std::move(name),
                                  [&container] { container.refresh(unitsProvider); });
}

QCoro::Task<bool> UnitsRepo::deleteUnit(std::optional<JsonNumber> id, std::shared_ptr<WriteFeedback> feedback)
{
    co_return co_await named_writes::remove(m_session, std::move(feedback), kTexts, id);
}

} // namespace orvella::catalogue
