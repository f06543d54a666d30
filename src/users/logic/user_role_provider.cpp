#include "users/logic/user_role_provider.h"

#include "core/crud/client_session_provider.h"
#include "users/logic/user_role_repo.h"

namespace orvella::users {

const state::FutureProvider<QList<StaffUser>> userRoleProvider {
    [](state::Ref& ref) -> QCoro::Task<QList<StaffUser>> {
        const UserRoleRepo repo;
        auto fetch = repo.fetchAllUsers(crud::requireClientSession(ref));
        co_return co_await fetch;
    },
    state::Lifetime::KeepAlive, state::Scope::Session
};

} // namespace orvella::users
