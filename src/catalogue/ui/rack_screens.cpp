// The rack list page and the factory of its form.
#include "core/crud/request_body.h"
#include "catalogue/logic/common/status_rule.h"
#include "catalogue/logic/catalogue_filters.h"
#include "catalogue/logic/catalogue_providers.h"
#include "catalogue/logic/rack_repo.h"
#include "catalogue/ui/catalogue_screens.h"
#include "catalogue/ui/named_list.h"
#include "catalogue/ui/rack_form_screen.h"

namespace orvella::catalogue {

namespace {

// Passes the feedback on to the repository. overlayAroundDelete keeps its default of true for
// racks, so runNamedDelete shows the busy state before this call and dismisses it afterwards.
QCoro::Task<bool> deleteRack(
    state::ProviderContainer* container, RackData record, std::shared_ptr<crud::WriteFeedback> feedback)
{
    RackRepo repo(crud::requireClientSession(*container));
    auto awaited67 = repo.deleteRack(std::move(feedback), crud::pathId(record.id), *container);
    co_return co_await awaited67;
}

} // namespace

// The mode argument is ignored. With neither readKey nor deleteKey set, the list waits for the
// business record but asks for no right of its own.
QWidget* makeProductRackListScreen(state::ProviderContainer& container, bool, QWidget* parent)
{
    screens::NamedKind<RackData, RackListModel> kind;
    kind.options.texts = screens::listTexts(&S::productRacks);
    kind.options.icon = QStringLiteral("▤");
    kind.noMatchPrefix = QStringLiteral("No racks match ");
    kind.noneText = QStringLiteral("No racks added yet");
    kind.deleteWord = QStringLiteral("rack");
    kind.provider = &rackListProvider;
    kind.records = [](const RackListModel& answer) { return answer.data.value_or(QList<RackData>()); };
    kind.filter = filters::racks;
    kind.card = [](const RackData& record, int position) {
        CatalogueCardData card;
        // A nameless rack is titled by its place among the shown cards: third in the full list it
        // is "Rack 3", but "Rack 1" when a search leaves it first.
        card.title = record.name.value_or(QStringLiteral("Rack ") + QString::number(position));
        const bool active = isActiveStatus(record.status);
        card.dotActive = active;
        // The shelf summary takes the place of the status word when there is one; the dot still
        // tells the status.
        card.subtitle = filters::shelfSummary(record).value_or(
            active ? QStringLiteral("Active") : QStringLiteral("Inactive"));
        // Must hold a RackData, the type the edit and delete callbacks cast to; a tap returns this
        // same value to the page below.
        card.record = record;
        return card;
    };
    kind.remove = deleteRack;
    kind.form = [](state::ProviderContainer& c, std::optional<RackData> record) {
        return makeRackFormScreen(c, std::move(record));
    };
    // A tap closes the list with the rack in either mode.
    return screens::makeNamedList(container, false, kind, parent);
}

QWidget* makeRackFormScreen(
    state::ProviderContainer& container, std::optional<RackData> record, QWidget* parent)
{
    return new RackFormScreen(container, std::move(record), parent);
}

} // namespace orvella::catalogue
