#include "users/logic/branch_list_provider.h"

#include "core/crud/client_session_provider.h"
#include "users/logic/branch_repo.h"

namespace orvella::users {

const state::FutureProvider<BranchListModel> branchListProvider {
    [](state::Ref& ref) -> QCoro::Task<BranchListModel> {
        const BranchRepo repo;
        auto fetch = repo.fetchBranchList(crud::requireClientSession(ref));
        co_return co_await fetch;
    },
    state::Lifetime::AutoDispose, state::Scope::Session
};

} // namespace orvella::users
