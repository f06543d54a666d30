/*
 * Gives the catalogue pages their shared access to rights, the business record and the overlay,
 * and runs their coroutines. A list asks businessRecordGate first and shows its own state only
 * when that returns nothing; followBusinessRecord rebuilds it when the record changes. Form saves
 * go through runFormSave, which shows failures, inside runDetached, which stops what is left.
 */
#include "catalogue/ui/screen_support.h"

#include "catalogue/ui/widgets/catalogue_form_frame.h"
#include "core/crud/client_session_provider.h"
#include "core/crud/error_text.h"
#include "core/navigation/navigator.h"
#include "core/net/client_session.h"
#include "core/session/business_info_provider.h"
#include "core/state/provider_container.h"
#include "core/ui/tolvane_custom_snack_bar.h"

#include <QPointer>

namespace orvella::catalogue::screens {

bool hasPermission(state::ProviderContainer& container, const QString& key)
{
    ClientSession* session = container.read(crud::clientSessionProvider).state();
    return session && session->hasPermission(key);
}

std::optional<CatalogueListState> businessRecordGate(state::ProviderContainer& container)
{
    const auto business = container.read(businessInfoProvider);
    // Data is asked for first, so a record that is there opens the gate whatever else the value
    // reports.
    if (business.hasData())
        return std::nullopt;
    CatalogueListState state;
    state.toolRow = false;
    if (business.hasError()) {
        state.kind = CatalogueListState::Kind::Error;
        state.message = errorTextOf(business);
        state.retry = refreshing(container, businessInfoProvider);
    } else {
        state.kind = CatalogueListState::Kind::Loading;
    }
    return state;
}

void followBusinessRecord(state::ProviderContainer& container, CatalogueListPage* page)
{
    page->keepWatch(container.watch(businessInfoProvider, page, [page](const auto&) { page->rebuild(); }));
}

crud::LoadingOverlayPort* overlayOf(state::ProviderContainer& container)
{
    return container.read(crud::loadingOverlayPortProvider).state();
}

void showRefusal(QWidget* page, const QString& text)
{
    ui::TolvaneCustomSnackBar::show(page, false, text);
}

void popWith(QWidget* from, std::any record)
{
    if (auto* navigator = navigation::Navigator::of(from))
        navigator->pop(std::move(record));
}

namespace {
// Takes the task by value: it then lives in this coroutine until it ends, while a reference would
// dangle once the slot returned.
QCoro::Task<void> guarded(QCoro::Task<void> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
        // Every path of the pages reports its own failures; nothing may leave a slot.
    }
}
} // namespace

void runDetached(QCoro::Task<void>&& task)
{
    // A QCoro task starts at once and runs on after its Task object is dropped, so nothing has to
    // keep running.
    [[maybe_unused]] auto running = guarded(std::move(task));
}

QCoro::Task<void> runFormSave(
    QWidget* page, CatalogueFormFrame* frame, std::function<QCoro::Task<void>()> save, std::function<void()> failed)
{
    QPointer<QWidget> self(page);
    frame->setSaving(true);
    try {
        auto saving = save();
        co_await saving;
    } catch (const std::exception& error) {
        // Runs even when the page is gone, since an overlay it put up would otherwise stay.
        if (failed)
            failed();
        if (self)
            showRefusal(page, QStringLiteral("An error occurred: ") + crud::errorText(error));
    }
    // The check on the page also covers frame, which is taken to live as long as the page does.
    if (self)
        frame->setSaving(false);
}

} // namespace orvella::catalogue::screens
