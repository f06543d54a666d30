#pragma once

#include "core/crud/loading_overlay_port.h"
#include "catalogue/ui/widgets/catalogue_list_page.h"
#include "core/state/async_value.h"
#include "core/state/provider_container.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <any>
#include <functional>
#include <optional>

namespace orvella::state {
class ProviderContainer;
}

namespace orvella::catalogue {
class CatalogueFormFrame;
}

// What the catalogue pages share beyond the list page and the form frame.
namespace orvella::catalogue::screens {

// The signed-in user's right, asked at the moment of the call; false without a session.
bool hasPermission(state::ProviderContainer& container, const QString& key);
crud::LoadingOverlayPort* overlayOf(state::ProviderContainer& container);

// The red snack bar of a refused right.
void showRefusal(QWidget* page, const QString& text);

// The error text of a failed provider ("Exception: " + message for errors raised with one).
template <typename T> QString errorTextOf(const state::AsyncValue<T>& value);

// Closes the page holding from with record as its result.
void popWith(QWidget* from, std::any record);

// The state of a list for a provider value: loading and error as the pattern says (an error
// shows an empty area), data through build.
template <typename T, typename Build>
CatalogueListState listStateFor(const state::AsyncValue<T>& value, Build build)
{
    CatalogueListState out;
    if (value.hasData()) {
        out = build(value.requireValue());
        out.kind = CatalogueListState::Kind::Data;
    } else if (value.hasError()) {
        out.kind = CatalogueListState::Kind::Error;
    } else {
        out.kind = CatalogueListState::Kind::Loading;
    }
    return out;
}

// Every list waits for the business record, which carries the user's rights: while it loads,
// the list's progress indicator; when it failed, its error and a Retry that fetches it again;
// nothing once it is there (the list's own state follows).
std::optional<CatalogueListState> businessRecordGate(state::ProviderContainer& container);
// Rebuilds page whenever the business record changes, so that the rights are asked again
// once it has arrived (or after a new sign-in).
void followBusinessRecord(state::ProviderContainer& container, CatalogueListPage* page);
// The retry of a failed list: fetches provider again.
template <typename T> std::function<void()> refreshing(state::ProviderContainer& container, const T& provider)
{
    state::ProviderContainer* c = &container;
    const T* p = &provider;
    return [c, p] { c->refresh(*p); };
}

// Runs a form page's save while the frame's save button shows it busy. An exception on the way
// runs failed (when given) and, while the page is there, shows "An error occurred: " with its
// text in a red snack bar; at the end the button is free again while the page is there.
QCoro::Task<void> runFormSave(QWidget* page, CatalogueFormFrame* frame, std::function<QCoro::Task<void>()> save,
    std::function<void()> failed = {});

// Runs task to its end without letting an exception out (fire and forget from a slot).
void runDetached(QCoro::Task<void>&& task);

} // namespace orvella::catalogue::screens

#include "core/crud/error_text.h"

template <typename T> QString orvella::catalogue::screens::errorTextOf(const state::AsyncValue<T>& value)
{
    return value.exception() ? crud::errorText(value.exception()) : value.errorMessage();
}
