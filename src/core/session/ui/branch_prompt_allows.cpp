/*
 * Runs the branch prompt for a page and turns a std::exception into a snack bar and the answer
 * false.
 */
#include "core/session/ui/branch_prompt_allows.h"

#include "core/crud/error_text.h"
#include "core/session/ui/branch_prompt.h"
#include "core/ui/tolvane_custom_snack_bar.h"

#include <QPointer>
#include <QWidget>

namespace orvella {

QCoro::Task<bool> branchPromptAllows(QWidget* page, state::ProviderContainer& container)
{
    QPointer<QWidget> alive(page);
    // Stays false when the check throws, since the assignment is then not reached.
    bool allowed = false;
    QString failure;
    try {
        auto checking = checkActionWhenNoBranch(page, container);
        allowed = co_await checking;
    } catch (const std::exception& error) {
        failure = crud::errorText(error);
    }
    // Must precede the snack bar, which is shown over the page.
    if (!alive)
        co_return false;
    if (!failure.isEmpty())
        ui::TolvaneCustomSnackBar::show(alive, false, failure);
    co_return allowed;
}

} // namespace orvella
