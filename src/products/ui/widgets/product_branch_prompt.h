#pragma once

#include <QCoroTask>

class QWidget;

namespace orvella::state {
class ProviderContainer;
}

namespace orvella::products {

// The branch prompt before a product page opens (checkActionWhenNoBranch): true when the page
// may open. When the business record cannot be read, its error shows in a red snack bar over
// context and the answer is false.
QCoro::Task<bool> branchPromptAllows(QWidget* context, state::ProviderContainer& container);

} // namespace orvella::products
