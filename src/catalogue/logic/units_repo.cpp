/*
 * Describes units to the shared NamedRecordRepo, whose fetch and write code does the work; what is
 * added here is the texts, the path and the provider.
 */
#include "catalogue/logic/units_repo.h"

#include "catalogue/logic/catalogue_providers.h"

namespace orvella::catalogue {

namespace {
// Filled by position: swapped texts would still compile.
const NamedRecordKind<Unit> kUnits {
    {
        QStringLiteral("/units"),
        QStringLiteral("unitName"),
        QStringLiteral("Added successful!"),
        QStringLiteral("update successful!"),
        QStringLiteral("Unit creation failed: "),
        QStringLiteral("Unit creation failed: "),
        QStringLiteral("Failed to delete unit."),
        false,
    },
    QStringLiteral("Failed to fetch units: "),
    &unitsProvider,
};
} // namespace

UnitsRepo::UnitsRepo(ClientSession& session)
    : NamedRecordRepo(session, kUnits)
{
}

} // namespace orvella::catalogue
