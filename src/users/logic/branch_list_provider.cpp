/*
 * Adapts BranchRepo::fetchBranchList, which takes a session, into a session-scoped provider that
 * supplies the session itself.
 */
#include "users/logic/branch_list_provider.h"

#include "core/crud/session_read.h"
#include "users/logic/branch_repo.h"

namespace orvella::users {

const state::FutureProvider<BranchListModel> branchListProvider {
    crud::sessionRead<&BranchRepo::fetchBranchList>, state::Lifetime::AutoDispose, state::Scope::Session
};

} // namespace orvella::users
