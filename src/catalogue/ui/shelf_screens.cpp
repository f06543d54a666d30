// The shelf list and form pages.
#include "core/crud/request_body.h"
#include "catalogue/logic/common/status_rule.h"
#include "catalogue/logic/catalogue_filters.h"
#include "catalogue/logic/catalogue_providers.h"
#include "catalogue/logic/shelf_repo.h"
#include "catalogue/ui/catalogue_screens.h"
#include "catalogue/ui/name_form_screen.h"
#include "catalogue/ui/named_list.h"

namespace orvella::catalogue {

namespace {

// The record comes by value, so it lives in the coroutine's frame and its id stays readable while
// the request runs. The container is a bare pointer and has to outlive the task. The repo's result
// goes back to the caller as the bool.
QCoro::Task<bool> deleteShelf(
    state::ProviderContainer* container, ShelfData record, std::shared_ptr<crud::WriteFeedback> feedback)
{
    ShelfRepo repo(crud::requireClientSession(*container));
    auto awaited68 = repo.deleteShelf(std::move(feedback), crud::pathId(record.id), *container);
    co_return co_await awaited68;
}

// One coroutine serves both uses of the form: a record means an update under its id, no record
// means a create. The switch travels as text, "1" for active and "0" for inactive.
QCoro::Task<void> saveShelf(state::ProviderContainer* container, std::shared_ptr<crud::WriteFeedback> feedback,
    std::optional<ShelfData> record, QString name, bool active)
{
    ShelfRepo repo(crud::requireClientSession(*container));
    const QString status = active ? QStringLiteral("1") : QStringLiteral("0");
    if (record) {
        auto awaited69 = repo.updateShelf(std::move(feedback), crud::pathId(record->id), name, *container, status);
        co_await awaited69;
    } else {
        auto awaited70 = repo.createShelf(std::move(feedback), name, *container, status);
        co_await awaited70;
    }
    // Reached after either branch, once the request has ended. An earlier refresh could fetch the
    // list without the new or changed shelf.
    container->refresh(shelfListProvider);
}

} // namespace

// Fills a NamedKind with texts and callbacks and leaves the page itself to makeNamedList. The bool
// has no name because it has no effect here: false is passed on whatever the caller gives.
QWidget* makeProductShelfListScreen(state::ProviderContainer& container, bool, QWidget* parent)
{
    screens::NamedKind<ShelfData, ShelfListModel> kind;
    kind.options.texts = screens::listTexts(&S::shelf);
    kind.options.icon = QStringLiteral("☰");
    kind.noMatchPrefix = QStringLiteral("No shelves match ");
    kind.noneText = QStringLiteral("No shelves added yet");
    kind.deleteWord = QStringLiteral("shelf");
    kind.provider = &shelfListProvider;
    // An answer without data counts as an empty list, so the code behind this callback gets a list
    // either way.
    kind.records = [](const ShelfListModel& answer) { return answer.data.value_or(QList<ShelfData>()); };
    kind.filter = filters::shelves;
    kind.card = [](const ShelfData& record, int position) {
        CatalogueCardData card;
        // A shelf without a name is titled by its position: position 3 gives "Shelf 3". A name
        // that is present but empty is kept.
        card.title = record.name.value_or(QStringLiteral("Shelf ") + QString::number(position));
        // Dot and subtitle are both derived from this one flag, so they cannot disagree.
        const bool active = isActiveStatus(record.status);
        card.dotActive = active;
        card.subtitle = active ? QStringLiteral("Active") : QStringLiteral("Inactive");
        card.record = record;
        return card;
    };
    kind.remove = deleteShelf;
    kind.form = [](state::ProviderContainer& c, std::optional<ShelfData> record) {
        return makeShelfFormScreen(c, std::move(record));
    };
    // A tap closes the list with the shelf in either mode.
    return screens::makeNamedList(container, false, kind, parent);
}

QWidget* makeShelfFormScreen(
    state::ProviderContainer& container, std::optional<ShelfData> record, QWidget* parent)
{
    const bool editing = record.has_value();
    NameFormSpec spec;
    spec.icon = QStringLiteral("☰");
    // The texts, now and again in a new language.
    spec.texts = [editing](NameFormSpec& t) {
        const S m;
        t.title = editing ? m.editShelf() : m.addShelf();
        t.subtitle = editing ? QStringLiteral("Update shelf location name and status")
                                : QStringLiteral("Add a new shelf storage location for products");
        t.label = m.shelfName();
        t.hint = m.enterShelfName();
        t.emptyMessage = m.pleaseEnterShelfName();
        t.saveText = editing ? m.update() : m.save();
        t.cancelText = m.cancel();
    };
    spec.initialName = editing ? record->name.value_or(QString()) : QString();
    // A new shelf starts active. The record is read on the editing side only, as the optional is
    // empty otherwise.
    spec.initialActive = editing ? isActiveStatus(record->status) : true;
    state::ProviderContainer* c = &container;
    // The lambda keeps its own copy of the record and passes a further copy to each saveShelf
    // call, so a second press of Save still has the record. The feedback is made anew per call,
    // for the page handed in.
    spec.save = [c, record](QWidget* page, QString name, bool active) {
        return saveShelf(
            c, crud::PageWriteFeedback::make(page, screens::overlayOf(*c)), record, std::move(name), active);
    };
    return new NameFormScreen(std::move(spec), parent);
}

} // namespace orvella::catalogue
