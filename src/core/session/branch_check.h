#pragma once

#include "core/session/business_information_model.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace orvella {

namespace state {
class ProviderContainer;
} // namespace state

// The text of the branch prompt (the same in every language).
inline constexpr char kSwitchBranchPrompt[] = "You have to switch a branch for this action.";

// True when the action must wait for a branch: the record has data, the business has at least
// one branch, the action is branch-bound (no name, or "sale", "pos sale", "purchase" in any
// case) and the user has neither an active nor an assigned branch.
bool needsBranchPrompt(const BusinessInformationModel& record, const std::optional<QString>& actionName);

// Waits for the business record (throwing its error), then: when needsBranchPrompt, calls
// openPrompt (without waiting for it) and answers false; else true. Widgets use the form in
// core/session/ui, which opens the sheet.
QCoro::Task<bool> checkActionWhenNoBranch(state::ProviderContainer& container, std::optional<QString> actionName,
                                          std::function<void()> openPrompt);

} // namespace orvella
