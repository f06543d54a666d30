/*
 * Decides whether an action must wait for a branch, and runs that decision once the business
 * record has loaded.
 */
#include "core/session/branch_check.h"

#include "core/session/business_info_provider.h"
#include "core/state/provider_container.h"

namespace orvella {

bool needsBranchPrompt(const BusinessInformationModel& record, const std::optional<QString>& actionName)
{
    if (!record.data)
        return false;
    bool branchBound = true;
    if (actionName) {
        // The whole name is compared: "POS Sale" matches, "sale return" does not.
        const QString name = actionName->toLower();
        branchBound = name == u"sale" || name == u"pos sale" || name == u"purchase";
    }
    if (!branchBound || record.data->branchCountOrZero() < 1)
        return false;
    const std::optional<User>& user = record.data->user;
    const bool inBranch = user && (user->activeBranchId || user->branchId);
    return !inBranch;
}

// Name and callback are taken by value because the coroutine may outlive the caller's arguments
// while suspended; container is a reference and must live until it resumes.
QCoro::Task<bool> checkActionWhenNoBranch(state::ProviderContainer& container, std::optional<QString> actionName,
                                          std::function<void()> openPrompt)
{
    const BusinessInformationModel record = co_await container.future(businessInfoProvider);
    if (!needsBranchPrompt(record, actionName))
        co_return true;
    if (openPrompt)
        openPrompt();
    co_return false;
}

} // namespace orvella
