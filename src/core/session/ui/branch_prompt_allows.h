#pragma once

#include <QCoroTask>

class QWidget;

namespace orvella {

namespace state {
class ProviderContainer;
} // namespace state

// The branch prompt before branch-bound work a page starts (checkActionWhenNoBranch): true when
// the work may go on. When the business record cannot be read, its error shows in a red snack
// bar over page and the answer is false; once page has gone, false and nothing is shown.
QCoro::Task<bool> branchPromptAllows(QWidget* page, state::ProviderContainer& container);

} // namespace orvella
