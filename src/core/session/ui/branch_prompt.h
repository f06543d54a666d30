#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace orvella {

namespace state {
class ProviderContainer;
} // namespace state

// The guard screens run before branch-bound work. Waits for the business record (throwing its
// error); when the business has branches and the user is in none, opens BranchPromptSheet as a
// bottom sheet over context's window (without waiting for it) and answers false; else true.
// actionName: only the home screen's quick actions pass one (the card's title).
QCoro::Task<bool> checkActionWhenNoBranch(QWidget* context, state::ProviderContainer& container,
                                          std::optional<QString> actionName = std::nullopt);

} // namespace orvella
