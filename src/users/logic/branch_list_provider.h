#pragma once

#include "core/state/future_provider.h"
#include "users/logic/branch_list_model.h"

namespace orvella::users {

// The business's branches (BranchRepo::fetchBranchList over the session of
// crud::clientSessionProvider). Fetched when a screen first watches it and dropped when none
// watches it any more; while it reads again, watchers keep the list they had.
extern const state::FutureProvider<BranchListModel> branchListProvider;

} // namespace orvella::users
