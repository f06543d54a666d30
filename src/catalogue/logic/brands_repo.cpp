/*
 * Supplies the table of path, form field, report texts and list provider that makes the shared
 * named-record repository serve brands.
 */
#include "catalogue/logic/brands_repo.h"

#include "catalogue/logic/catalogue_providers.h"

namespace orvella::catalogue {

namespace {
// Filled by position: swapping two neighbouring texts still compiles and would report the wrong
// outcome.
const NamedRecordKind<Brand> kBrands {
    {
        QStringLiteral("/brands"),
        QStringLiteral("brandName"),
        QStringLiteral("Added successful!"),
        QStringLiteral("update successful!"),
        QStringLiteral("Brand creation failed: "),
        QStringLiteral("Brand update failed: "),
        QStringLiteral("Failed to delete brand."),
        false,
    },
    QStringLiteral("Failed to fetch brands: "),
    &brandsProvider,
};
} // namespace

BrandsRepo::BrandsRepo(ClientSession& session)
    : NamedRecordRepo(session, kBrands)
{
}

} // namespace orvella::catalogue
