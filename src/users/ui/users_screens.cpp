#include "users/ui/users_screens.h"

#include "core/runtime/app_context.h"
#include "core/session/ui/branch_prompt_sheet.h"
#include "users/ui/branch_list_widget.h"
#include "users/ui/user_role_screen.h"

namespace orvella::users {

QWidget* makeBranchScreen(AppContext& context, BranchScreenHooks hooks)
{
    return new BranchScreen(*context.container, std::move(hooks));
}

QWidget* makeUserRoleScreen(AppContext& context)
{
    return new UserRoleScreen(*context.container);
}

void installBranchPrompt()
{
    BranchPromptSheet::setBranchListFactory([](const BranchPromptHost& host, QWidget* parent) -> QWidget* {
        BranchListWidget::Options options;
        // A switch (or exit) in the prompt ends it: the sheet closes, and the user repeats the
        // action in the new branch.
        options.onBranchChanged = host.close;
        options.openPage = host.openPage;
        options.requiresReadRight = false;
        auto* list = new BranchListWidget(*host.container, std::move(options), parent);
        list->setMinimumHeight(320);
        return list;
    });
}

} // namespace orvella::users
