/*
 * Turns UserRoleRepo::fetchAllUsers into a provider with KeepAlive lifetime, supplying the session
 * that the read takes.
 */
#include "users/logic/user_role_provider.h"

#include "core/crud/session_read.h"
#include "users/logic/user_role_repo.h"

namespace orvella::users {

const state::FutureProvider<QList<StaffUser>> userRoleProvider {
    crud::sessionRead<&UserRoleRepo::fetchAllUsers>, state::Lifetime::KeepAlive, state::Scope::Session
};

} // namespace orvella::users
