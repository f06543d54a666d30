#pragma once

#include "core/runtime/core_fwd.h"
#include "users/ui/branch_screen.h"

class QWidget;

// What the composition root makes of users, roles and branches.
namespace orvella::users {

// The branch hub (route "/branch", the shell's "Branches").
QWidget* makeBranchScreen(AppContext& context, BranchScreenHooks hooks = {});
// The staff user list, for the settings hub's "User Role" tile.
QWidget* makeUserRoleScreen(AppContext& context);
// The branch list of the branch prompt: installed once per run (BranchPromptSheet).
void installBranchPrompt();

} // namespace orvella::users
