#pragma once

#include "core/state/future_provider.h"
#include "users/logic/staff_user_record.h"

#include <QList>

namespace orvella::users {

// The business's staff users (UserRoleRepo::fetchAllUsers), in the server's order. Kept while
// the user is signed in, also when no screen watches it; dropped at sign-out and sign-in so the
// next account never sees this one's staff.
extern const state::FutureProvider<QList<StaffUser>> userRoleProvider;

} // namespace orvella::users
