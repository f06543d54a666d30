#pragma once

#include "account/logic/business_category.h"
#include "core/state/future_provider.h"

namespace orvella {

// The business categories, fetched on first watch through the session installed in the
// container and kept for the whole run. A failure is not kept: the profile screens drop it
// before they watch and offer a retry, which fetches again.
extern const state::FutureProvider<BusinessCategoryList> businessCategoryProvider;

// Drops a failed list from container so that the next watch fetches it again; a list that
// arrived, or one being fetched, stays.
void forgetFailedBusinessCategories(state::ProviderContainer& container);

} // namespace orvella
