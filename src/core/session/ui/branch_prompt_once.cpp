/*
 * Keeps a control from asking twice at once, through a caller's flag that is set before the first
 * wait.
 */
#include "core/session/ui/branch_prompt_once.h"

#include "core/session/ui/branch_prompt_allows.h"

#include <QPointer>
#include <QWidget>

namespace orvella {

QCoro::Task<std::optional<bool>> branchPromptOnce(QWidget* page, state::ProviderContainer& container, bool& busy)
{
    if (busy)
        co_return std::nullopt;
    busy = true;
    QPointer<QWidget> alive(page);
    auto asking = branchPromptAllows(page, container);
    const bool allowed = co_await asking;
    // busy is a reference that may live inside page, so it is not written once page is gone.
    if (!alive)
        co_return std::nullopt;
    busy = false;
    co_return allowed;
}

} // namespace orvella
