#pragma once

#include "account/logic/business_category.h"
#include "core/state/future_provider.h"
#include "core/state/watch_handle.h"

#include <functional>

class QObject;

namespace orvella {

// The business categories, fetched on first watch through the session installed in the
// container and kept for the whole run. A failure is not kept: the profile screens drop it
// before they watch and offer a retry, which fetches again.
extern const state::FutureProvider<BusinessCategoryList> businessCategoryProvider;

// A profile screen's watch of the list: a failed list of an earlier visit is dropped, so that
// this visit asks again (a list that arrived, or one being fetched, stays); changed runs on
// every later change while receiver lives.
[[nodiscard]] state::WatchHandle watchBusinessCategories(
    state::ProviderContainer& container, const QObject* receiver, std::function<void()> changed);

} // namespace orvella
