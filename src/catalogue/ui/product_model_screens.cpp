// The product-model list and form pages.
#include "catalogue/logic/catalogue_filters.h"
#include "catalogue/logic/catalogue_providers.h"
#include "catalogue/logic/product_models_repo.h"
#include "catalogue/ui/catalogue_screens.h"
#include "catalogue/ui/name_form_screen.h"
#include "catalogue/ui/name_only_form.h"
#include "catalogue/ui/named_list.h"
#include "core/navigation/pop_if_on_top.h"

namespace orvella::catalogue {

namespace {

using product_models::Data;

// A model without a status counts as inactive. Otherwise the status is compared as a number: one
// that converts to 1.0 is active, while 0 or 2 is not.
bool isActiveModel(const Data& record)
{
    return record.status && record.status->toDouble() == 1.0;
}

QString idText(const Data& record)
{
    return record.id ? record.id->toString() : QString();
}

// The delete that runNamedDelete runs once the user has confirmed. The feedback it is handed stays
// unused, as this repository works with the overlay itself; the returned bool alone decides
// whether the list is fetched again.
QCoro::Task<bool> deleteModel(
    state::ProviderContainer* container, Data record, std::shared_ptr<crud::WriteFeedback>)
{
    ProductModelsRepo repo(crud::requireClientSession(*container), screens::overlayOf(*container));
    auto awaited63 = repo.deleteProductModel(idText(record));
    co_return co_await awaited63;
}

// Edits the model when record is set and adds one otherwise. The coroutine holds its own copies of
// the arguments and only a QPointer to the page, so the page may close while the request runs;
// container must outlive it.
QCoro::Task<void> saveModel(state::ProviderContainer* container, QPointer<QWidget> page,
    std::optional<Data> record, QString name, bool active)
{
    ProductModelsRepo repo(crud::requireClientSession(*container), screens::overlayOf(*container));
    const QString status = active ? QStringLiteral("1") : QStringLiteral("0");
    auto saving
        = record ? repo.editProductModel(idText(*record), name, status) : repo.addProductModel(name, status);
    const bool saved = co_await saving;
    // A failed save ends here: the form stays open with what was typed, and the list is not
    // fetched again.
    if (!saved)
        co_return;
    container->refresh(fetchModelListProvider);
    if (crud::LoadingOverlayPort* overlay = screens::overlayOf(*container))
        overlay->showOverlayNotice(
            true, record ? QStringLiteral("Updated successfully!") : QStringLiteral("Added successfully!"));
    // The page may have gone during the wait, which leaves the QPointer null. The refresh and the
    // notice above do not depend on it and happen either way.
    if (page)
        navigation::popIfOnTop(page);
}

} // namespace

QWidget* makeProductModelListScreen(state::ProviderContainer& container, bool manageMode, QWidget* parent)
{
    screens::NamedKind<Data, product_models::ProductModelsModel> kind;
    kind.options.texts = screens::listTexts(&S::models);
    kind.options.icon = QStringLiteral("📱");
    kind.noMatchPrefix = QStringLiteral("No models match ");
    kind.noneText = QStringLiteral("No models added yet");
    kind.deleteWord = QStringLiteral("model");
    kind.readKey = QStringLiteral("product-models.read");
    kind.deleteKey = QStringLiteral("product-models.delete");
    kind.deleteRefusal = QStringLiteral("You do not have permission to delete product models.");
    kind.provider = &fetchModelListProvider;
    kind.records = [](const product_models::ProductModelsModel& answer) {
        // An answer without data counts as an empty list, so the page shows noneText and not an
        // error.
        return answer.data.value_or(QList<Data>());
    };
    kind.filter = filters::models;
    kind.card = [](const Data& record, int) {
        CatalogueCardData card;
        card.title = record.name.value_or(QStringLiteral("N/A"));
        const bool active = isActiveModel(record);
        card.dotActive = active;
        card.subtitle = active ? QStringLiteral("Active") : QStringLiteral("Inactive");
        // The edit and delete callbacks of makeNamedList cast this back to exactly Data; with a
        // value of another type they would do nothing.
        card.record = record;
        return card;
    };
    kind.remove = deleteModel;
    // deleteModel passes the overlay to its repository, so runNamedDelete leaves the busy state
    // alone.
    kind.overlayAroundDelete = false;
    kind.form = [](state::ProviderContainer& c, std::optional<Data> record) {
        return makeProductModelFormScreen(c, std::move(record));
    };
    return screens::makeNamedList(container, manageMode, kind, parent);
}

QWidget* makeProductModelFormScreen(
    state::ProviderContainer& container, std::optional<Data> record, QWidget* parent)
{
    const bool editing = record.has_value();
    NameFormSpec spec;
    spec.icon = QStringLiteral("📱");
    // The texts, now and again in a new language.
    spec.texts = [editing](NameFormSpec& t) {
        const S m;
        t.title = editing ? m.editModel() : m.addNewModel();
        t.subtitle = editing ? QStringLiteral("Update product model specifications")
                                : QStringLiteral("Add a distinct model to classify inventory products");
        t.label = m.modelName();
        t.hint = m.enterModelName();
        t.emptyMessage = m.pleaseEnterValidName();
        t.saveText = editing ? m.update() : m.save();
        t.cancelText = m.cancel();
    };
    spec.initialName = editing ? record->name.value_or(QString()) : QString();
    // A new model starts active; an edited one without a status starts inactive, just as its card
    // shows it.
    spec.initialActive = editing ? isActiveModel(*record) : true;
    spec.refusal = screens::refusalFor(container, editing,
        { QStringLiteral("product-models.create"), QStringLiteral("product-models.update"),
            QStringLiteral("You do not have permission to create product models."),
            QStringLiteral("You do not have permission to update product models.") });
    state::ProviderContainer* c = &container;
    // The callback outlives this function, so it keeps the container's address and its own copy of
    // record, whose presence makes saveModel choose between edit and add.
    spec.save = [c, record](QWidget* page, QString name, bool active) {
        return saveModel(c, QPointer<QWidget>(page), record, std::move(name), active);
    };
    return new NameFormScreen(std::move(spec), parent);
}

} // namespace orvella::catalogue
