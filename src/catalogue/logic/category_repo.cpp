/*
 * Supplies the table that makes the shared named-record repository serve categories, including the
 * provider of their list.
 */
#include "catalogue/logic/category_repo.h"

#include "catalogue/logic/catalogue_providers.h"

namespace orvella::catalogue {

namespace {
// Create and update have separate entries, in that order; both hold the same texts here, so an
// edit reports just as an add does.
const NamedRecordKind<CategoryModel> kCategories {
    {
        QStringLiteral("/categories"),
        QStringLiteral("categoryName"),
        QStringLiteral("Added successful!"),
        QStringLiteral("Added successful!"),
        QStringLiteral("Category creation failed: "),
        QStringLiteral("Category creation failed: "),
        QStringLiteral("Failed to delete category."),
        true,
    },
    QStringLiteral("Failed to fetch categories: "),
    &categoryProvider,
};
} // namespace

CategoryRepo::CategoryRepo(ClientSession& session)
    : NamedRecordRepo(session, kCategories)
{
}

} // namespace orvella::catalogue
