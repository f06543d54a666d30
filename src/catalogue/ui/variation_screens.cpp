// The variation list page and the factory of its form.
#include "core/crud/client_session_provider.h"
#include "core/crud/request_body.h"
#include "catalogue/logic/catalogue_filters.h"
#include "catalogue/logic/catalogue_providers.h"
#include "catalogue/logic/variation_repo.h"
#include "catalogue/ui/catalogue_screens.h"
#include "catalogue/ui/screen_support.h"
#include "catalogue/ui/variation_form_screen.h"
#include "catalogue/ui/widgets/catalogue_list_page.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/navigation/push_page.h"
#include "core/session/permission_keys.h"
#include "core/state/provider_container.h"
#include "core/widgets/delete_confirmation_dialog.h"
#include "core/widgets/view_modal_sheet.h"
#include "core/l10n/s.h"

#include <QPointer>

namespace orvella::catalogue {

namespace {

// Only a status equal to 1 gives "Active"; an absent one gives "Inactive". The list below compares
// against this exact word to colour its badge, so both places have to change together.
QString statusText(const VariationData& record)
{
    return record.status && record.status->toDouble() == 1.0 ? QStringLiteral("Active")
                                                             : QStringLiteral("Inactive");
}

// Asks first and sends the request only after a yes. The page is held in a QPointer because it can
// be closed while the dialog is open, and the record is a copy for the same reason.
QCoro::Task<void> deleteVariation(
    QPointer<QWidget> page, state::ProviderContainer* container, VariationData record)
{
    const S s;
    auto awaited77 = showDeleteConfirmationDialog(
        page, s.variations(), DeleteConfirmationTexts { s.doYouReallyWantToDeleteThis(), s.yes(), s.no() });
    const bool confirmed = co_await awaited77;
    // The pointer is tested after the await, not before: it turns null if the page was destroyed
    // in the meantime, and the feedback below needs a live page.
    if (!confirmed || !page)
        co_return;
    VariationRepo repo(crud::requireClientSession(*container));
    {
        auto awaited78 = repo.deleteVariation(
            crud::PageWriteFeedback::make(page, screens::overlayOf(*container)), crud::pathId(record.id), *container);
        co_await awaited78;
    }
}

// Absent parts still give a row: a missing name reads "N/A" and missing values leave the text
// empty. The values "Red" and "XL" show as "Red, XL", with a space that the comma-joined string
// sent on saving does not have.
void showDetails(QWidget* page, const VariationData& record)
{
    const S s;
    const QList<QPair<QString, QString>> rows {
        { s.name(), record.name.value_or(QStringLiteral("N/A")) },
        { s.status(), statusText(record) },
        { s.values(), record.values.value_or(QStringList()).join(QStringLiteral(", ")) },
    };
    ViewModalSheetOptions options;
    options.title = s.viewDetails();
    options.descriptionText = s.description();
    options.description = s.variationId() + QStringLiteral(": ")
        + (record.id ? record.id->toString() : QStringLiteral("N/A"));
    viewModalSheet(page, rows, options);
}

} // namespace

// The page gets a source callback that turns a search text into a complete state, and handlers for
// add, tap, edit and delete. The handlers hold the page and a pointer to the container, so the
// container has to outlive the page.
QWidget* makeProductVariationListScreen(state::ProviderContainer& container, QWidget* parent)
{
    CatalogueListOptions options;
    options.texts = [](CatalogueListOptions& o) {
        const S texts;
        o.title = texts.productVariations();
        o.searchHint = texts.searchH() + QStringLiteral("...");
        o.addText = texts.add();
        o.cardTexts = { texts.edit(), texts.delete_() };
    };
    options.icon = QStringLiteral("✦");
    options.maxCardWidth = 310;
    options.cardHeight = 72;
    options.menuStyle = true;
    auto* page = new CatalogueListPage(options, parent);
    state::ProviderContainer* c = &container;
    // The order of the checks decides what the user sees: first the business record gate, then
    // error, loading, missing read permission and finally the cards. The provider is read afresh
    // on each call, so no list is kept here.
    page->setSource([c](const QString& query) {
        const S texts;
        if (std::optional<CatalogueListState> waiting = screens::businessRecordGate(*c))
            return *waiting;
        CatalogueListState state;
        // Set before the branches below, so that the Add button follows its own permission in the
        // error, loading and denied states as well.
        state.addVisible = screens::hasPermission(*c, QString::fromLatin1(permission_keys::variationCreate));
        const auto value = c->read(variationListProvider);
        // Tested before hasData(), so a value with an error shows the error and a retry whether or
        // not it also holds data.
        if (value.hasError()) {
            state.kind = CatalogueListState::Kind::Error;
            state.message = QStringLiteral("Failed to load variations: ") + screens::errorTextOf(value);
            state.retry = screens::refreshing(*c, variationListProvider);
            return state;
        }
        if (!value.hasData()) {
            state.kind = CatalogueListState::Kind::Loading;
            return state;
        }
        // Reached only once data has arrived; until then the user sees loading or the error,
        // whatever the permission.
        if (!screens::hasPermission(*c, QString::fromLatin1(permission_keys::variationRead))) {
            state.kind = CatalogueListState::Kind::Denied;
            state.message = texts.permissionDenied();
            return state;
        }
        state.kind = CatalogueListState::Kind::Data;
        const auto records = value.requireValue().data.value_or(QList<VariationData>());
        // The filter gets the search text as it was handed in, and only the records it returns
        // become cards.
        for (const VariationData& record : filters::variations(records, query)) {
            CatalogueCardData card;
            card.title = record.name.value_or(QStringLiteral("N/A"));
            const QStringList values = record.values.value_or(QStringList());
            card.subtitle = values.isEmpty() ? texts.noValuesDenied() : values.join(QStringLiteral(", "));
            card.badge = statusText(record);
            // Compares with the word made by statusText(), so the colour and the text of the badge
            // agree.
            card.badgeActive = card.badge == QLatin1String("Active");
            card.record = record;
            state.cards.append(card);
        }
        // Tells an empty list apart from a search without a match: with no search text the first
        // message is used, otherwise the second.
        state.emptyText = query.isEmpty() ? texts.noVariationFound() : texts.notMatchingResultFound();
        return state;
    });
    screens::followBusinessRecord(container, page);
    // The callback ignores the new value, since the source reads the provider itself. The watch is
    // handed to the page to keep.
    page->keepWatch(container.watch(variationListProvider, page, [page](const auto&) { page->rebuild(); }));
    page->setOnAdd([page, c] { navigation::pushPage(page, makeVariationFormScreen(*c, std::nullopt)); });
    // The pointer form of any_cast gives null for another type instead of throwing, so a card with
    // a foreign record does nothing.
    page->setOnTap([page](const std::any& record) {
        if (const auto* r = std::any_cast<VariationData>(&record))
            showDetails(page, *r);
    });
    // The permission is tested at the moment of the click, so a change since the cards were drawn
    // counts.
    page->setOnEdit([page, c](const std::any& record) {
        const auto* r = std::any_cast<VariationData>(&record);
        if (r && screens::hasPermission(*c, QString::fromLatin1(permission_keys::variationUpdate)))
            navigation::pushPage(page, makeVariationFormScreen(*c, *r));
    });
    page->setOnDelete([page, c](const std::any& record) {
        const auto* r = std::any_cast<VariationData>(&record);
        // A record without an id is passed over, because the request path is built from the id.
        if (r && r->id && screens::hasPermission(*c, QString::fromLatin1(permission_keys::variationDelete)))
            screens::runDetached(deleteVariation(QPointer<QWidget>(page), c, *r));
    });
    return page;
}

QWidget* makeVariationFormScreen(
    state::ProviderContainer& container, std::optional<VariationData> record, QWidget* parent)
{
    return new VariationFormScreen(container, std::move(record), parent);
}

} // namespace orvella::catalogue
