// The category list and form pages.
#include "catalogue/logic/catalogue_filters.h"
#include "catalogue/logic/catalogue_providers.h"
#include "catalogue/logic/category_repo.h"
#include "catalogue/ui/catalogue_screens.h"
#include "catalogue/ui/name_form_screen.h"
#include "catalogue/ui/name_only_form.h"
#include "catalogue/ui/named_list.h"
#include "core/session/permission_keys.h"

namespace orvella::catalogue {

// Fills the shared name-only kind with the category repo, provider, name member and texts, then
// lets makeNamedList build the page for the given mode.
QWidget* makeCategoryListScreen(state::ProviderContainer& container, bool manageMode, QWidget* parent)
{
    auto kind = screens::nameOnlyKind<CategoryRepo>(categoryProvider, &CategoryModel::categoryName);
    kind.options.texts = screens::listTexts(&S::categories);
    kind.options.icon = QStringLiteral("▦");
    kind.noMatchPrefix = QStringLiteral("No categories match ");
    kind.noneText = QStringLiteral("No categories added yet");
    kind.deleteWord = QStringLiteral("category");
    // This is the only right named here; the other right fields of the kind keep what nameOnlyKind
    // gave them.
    kind.readKey = QStringLiteral("categories.read");
    kind.filter = filters::categories;
    // Passes on the optional record unchanged, so the form decides between adding and editing by
    // its presence. The page is made without a parent, the default of makeCategoryFormScreen.
    kind.form = [](state::ProviderContainer& c, std::optional<CategoryModel> record) {
        return makeCategoryFormScreen(c, std::move(record));
    };
    return screens::makeNamedList(container, manageMode, kind, parent);
}

// Prepares the icon and texts and leaves the starting name, rights check and save to
// makeNameOnlyForm.
QWidget* makeCategoryFormScreen(
    state::ProviderContainer& container, std::optional<CategoryModel> record, QWidget* parent)
{
    const bool editing = record.has_value();
    NameFormSpec spec;
    spec.icon = QStringLiteral("▦");
    // The texts, now and again in a new language.
    spec.texts = [editing](NameFormSpec& t) {
        const S m;
        t.title = editing ? m.editCategory() : m.addCategory();
        t.subtitle = editing ? QStringLiteral("Update category name across products")
                                : QStringLiteral("Add a new category to organize inventory");
        t.label = m.categoryName();
        t.hint = m.enterCategoryName();
        t.emptyMessage = QStringLiteral("Please enter a category name");
        t.saveText = editing ? m.update() : m.save();
        t.cancelText = QStringLiteral("Cancel");
    };
    // The rights are given by position, create before update, both for the keys and for the
    // refusals. Adding a category thus asks for categoriesCreate and, when refused, shows the text
    // about creating; editing uses the second of each pair.
    return screens::makeNameOnlyForm<CategoryRepo>(container, std::move(record), &CategoryModel::categoryName,
        std::move(spec),
        { permitKey(Permit::categoriesCreate), permitKey(Permit::categoriesUpdate),
            QStringLiteral("You do not have permission to create category."),
            QStringLiteral("You do not have permission to update category.") },
        parent);
}

} // namespace orvella::catalogue
