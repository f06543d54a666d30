#pragma once

#include "core/crud/client_session_provider.h"
#include "core/crud/write_feedback.h"
#include "core/navigation/push_page.h"
#include "catalogue/ui/screen_support.h"
#include "catalogue/ui/widgets/catalogue_list_page.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/state/future_provider.h"
#include "core/state/provider_container.h"
#include "core/widgets/delete_confirmation_dialog.h"
#include "core/l10n/s.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

// The list pages of the kinds that are a name (categories, brands, units, models): the
// catalogue list pattern with the kind's texts, rights and delete.
namespace orvella::catalogue::screens {

template <typename Record, typename Value> struct NamedKind {
    CatalogueListOptions options;
    QString noMatchPrefix;
    QString noneText;
    QString deleteWord;
    // The read right; without it the page shows only the denial (deniedText, or the
    // permission-denied card when empty).
    std::optional<QString> readKey;
    QString deniedText;
    // Asked before the confirmation; refused: deleteRefusal in a red snack bar.
    std::optional<QString> deleteKey;
    QString deleteRefusal;
    // The list provider and the records it holds.
    const state::FutureProvider<Value>* provider = nullptr;
    std::function<QList<Record>(const Value&)> records;
    std::function<QList<Record>(const QList<Record>&, const QString&)> filter;
    // The card of a record at its position in the shown list (from 1).
    std::function<CatalogueCardData(const Record&, int position)> card;
    // The delete (true when the server deleted the record) and its overlay.
    std::function<QCoro::Task<bool>(state::ProviderContainer*, Record, std::shared_ptr<crud::WriteFeedback>)>
        remove;
    bool overlayAroundDelete = true;
    std::function<QWidget*(state::ProviderContainer&, std::optional<Record>)> form;
};

// The texts of a catalogue list page: the title from one message, "Search" and "Add".
inline std::function<void(CatalogueListOptions&)> listTexts(QString (S::*title)() const)
{
    return [title](CatalogueListOptions& options) {
        const S texts;
        options.title = (texts.*title)();
        options.searchHint = texts.search();
        options.addText = texts.add();
    };
}

// The delete of a name-only record through its repository (a NamedRecordRepo).
template <typename Repo, typename Record>
QCoro::Task<bool> removeNamed(
    state::ProviderContainer* container, Record record, std::shared_ptr<crud::WriteFeedback> feedback)
{
    Repo repo(crud::requireClientSession(*container));
    auto awaited = repo.remove(record.id, std::move(feedback));
    co_return co_await awaited;
}

// The save of a name-only form: an edit of the record, or an add without one.
template <typename Repo, typename Record>
QCoro::Task<void> saveNamed(state::ProviderContainer* container, std::shared_ptr<crud::WriteFeedback> feedback,
    std::optional<Record> record, QString name)
{
    Repo repo(crud::requireClientSession(*container));
    if (record) {
        auto awaited = repo.edit(std::move(feedback), record->id, std::move(name), *container);
        co_await awaited;
    } else {
        auto awaited = repo.add(std::move(feedback), std::move(name), *container);
        co_await awaited;
    }
}

// What the name-only kinds (categories, brands, units) have alike: the list of provider as
// their records, a card titled by the name, and the delete through Repo.
template <typename Repo, typename Record>
NamedKind<Record, QList<Record>> nameOnlyKind(
    const state::FutureProvider<QList<Record>>& provider, std::optional<QString> Record::*name)
{
    NamedKind<Record, QList<Record>> kind;
    kind.provider = &provider;
    kind.records = [](const QList<Record>& list) { return list; };
    kind.card = [name](const Record& record, int) {
        CatalogueCardData card;
        card.title = (record.*name).value_or(QString());
        card.record = record;
        return card;
    };
    kind.remove = removeNamed<Repo, Record>;
    return kind;
}

template <typename Record, typename Value>
QCoro::Task<void> runNamedDelete(
    QPointer<QWidget> page, state::ProviderContainer* container, NamedKind<Record, Value> kind, Record record)
{
    if (kind.deleteKey && !hasPermission(*container, *kind.deleteKey)) {
        showRefusal(page, kind.deleteRefusal);
        co_return;
    }
    const S s;
    auto awaited79 = showDeleteConfirmationDialog(
        page, kind.deleteWord, DeleteConfirmationTexts { s.doYouReallyWantToDeleteThis(), s.yes(), s.no() });
    const bool confirmed = co_await awaited79;
    if (!confirmed || !page)
        co_return;
    crud::LoadingOverlayPort* overlay = overlayOf(*container);
    if (overlay && kind.overlayAroundDelete)
        overlay->showBusy(QString());
    auto awaited80 = kind.remove(container, record, crud::PageWriteFeedback::make(page, overlay));
    const bool deleted = co_await awaited80;
    if (deleted)
        container->refresh(*kind.provider);
    if (overlay && kind.overlayAroundDelete)
        overlay->dismissBusy();
}

template <typename Record, typename Value>
QWidget* makeNamedList(state::ProviderContainer& container, bool manageMode,
    const NamedKind<Record, Value>& kind, QWidget* parent)
{
    auto* page = new CatalogueListPage(kind.options, parent);
    state::ProviderContainer* c = &container;
    page->setSource([c, kind](const QString& query) {
        if (std::optional<CatalogueListState> waiting = businessRecordGate(*c))
            return *waiting;
        if (kind.readKey && !hasPermission(*c, *kind.readKey)) {
            CatalogueListState denied;
            denied.kind = CatalogueListState::Kind::Denied;
            denied.message = kind.deniedText;
            denied.toolRow = false;
            return denied;
        }
        CatalogueListState listed = listStateFor(c->read(*kind.provider), [&](const Value& value) {
            CatalogueListState state;
            int position = 0;
            for (const Record& record : kind.filter(kind.records(value), query))
                state.cards.append(kind.card(record, ++position));
            state.emptyText = query.isEmpty() ? kind.noneText : kind.noMatchPrefix + u'"' + query + u'"';
            return state;
        });
        if (listed.kind == CatalogueListState::Kind::Error)
            listed.retry = refreshing(*c, *kind.provider);
        return listed;
    });
    followBusinessRecord(container, page);
    page->keepWatch(container.watch(*kind.provider, page, [page](const auto&) { page->rebuild(); }));
    page->setOnAdd([page, c, kind] { navigation::pushPage(page, kind.form(*c, std::nullopt)); });
    page->setOnEdit([page, c, kind](const std::any& record) {
        if (const auto* r = std::any_cast<Record>(&record))
            navigation::pushPage(page, kind.form(*c, *r));
    });
    page->setOnDelete([page, c, kind](const std::any& record) {
        if (const auto* r = std::any_cast<Record>(&record))
            runDetached(runNamedDelete(QPointer<QWidget>(page), c, kind, *r));
    });
    if (!manageMode) {
        page->setOnTap([page](const std::any& record) { popWith(page, record); });
    }
    return page;
}

} // namespace orvella::catalogue::screens
