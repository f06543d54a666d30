// The brand list and form pages.
#include "catalogue/logic/brands_repo.h"
#include "catalogue/logic/catalogue_filters.h"
#include "catalogue/logic/catalogue_providers.h"
#include "catalogue/ui/catalogue_screens.h"
#include "catalogue/ui/name_form_screen.h"
#include "catalogue/ui/name_only_form.h"
#include "catalogue/ui/named_list.h"

namespace orvella::catalogue {

// Starts from the kind shared by name-only records, bound to BrandsRepo, brandsProvider and the
// brandName member, then fills in what is particular to brands before makeNamedList builds the
// page.
QWidget* makeBrandsListScreen(state::ProviderContainer& container, bool manageMode, QWidget* parent)
{
    auto kind = screens::nameOnlyKind<BrandsRepo>(brandsProvider, &Brand::brandName);
    kind.options.texts = screens::listTexts(&S::brands);
    kind.options.icon = QStringLiteral("◆");
    kind.noMatchPrefix = QStringLiteral("No brands match ");
    kind.noneText = QStringLiteral("No brands added yet");
    kind.deleteWord = QStringLiteral("brand");
    kind.deleteKey = QStringLiteral("brands.delete");
    kind.deleteRefusal = QStringLiteral("You do not have permission to delete brands.");
    kind.filter = filters::brands;
    // The lambda is needed because a function pointer does not carry the default parent argument
    // of makeBrandFormScreen. The page is therefore made without a parent.
    kind.form = [](state::ProviderContainer& c, std::optional<Brand> record) {
        return makeBrandFormScreen(c, std::move(record));
    };
    return screens::makeNamedList(container, manageMode, kind, parent);
}

// Sets only the icon and the texts; makeNameOnlyForm adds the starting name, the refusal check and
// the save. A present record makes this an edit form, even if its name is absent.
QWidget* makeBrandFormScreen(
    state::ProviderContainer& container, std::optional<Brand> record, QWidget* parent)
{
    const bool editing = record.has_value();
    NameFormSpec spec;
    spec.icon = QStringLiteral("◆");
    // The texts, now and again in a new language.
    spec.texts = [editing](NameFormSpec& t) {
        // Built anew on each call, so that a call after a language change looks the texts up
        // again. The flag is captured by value because this function outlives the call that made
        // it.
        const S m;
        t.title = editing ? m.edit() : m.addBrand();
        t.subtitle = editing ? QStringLiteral("Update brand name across products")
                                : QStringLiteral("Add a new brand to categorize inventory items");
        t.label = m.brandName();
        t.hint = m.enterABrandName();
        t.emptyMessage = m.pleaseEnterAValidBrandName();
        t.saveText = editing ? m.update() : m.save();
        t.cancelText = m.cancel();
    };
    // The braces fill FormRights by position: create right, update right, then the two refusals in
    // the same order. All four are QStrings, so a swap would still compile.
    return screens::makeNameOnlyForm<BrandsRepo>(container, std::move(record), &Brand::brandName,
        std::move(spec),
        { QStringLiteral("brands.create"), QStringLiteral("brands.update"),
            QStringLiteral("You do not have permission to create brand"),
            QStringLiteral("You do not have permission to update brand") },
        parent);
}

} // namespace orvella::catalogue
