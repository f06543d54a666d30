/*
 * Awaits the branch check and turns a std::exception from it into a message and a plain false for
 * the caller.
 */
#include "products/ui/widgets/product_branch_prompt.h"

#include "core/crud/error_text.h"
#include "core/session/ui/branch_prompt.h"
#include "core/ui/tolvane_custom_snack_bar.h"

#include <QPointer>
#include <QWidget>

namespace orvella::products {

QCoro::Task<bool> branchPromptAllows(QWidget* context, state::ProviderContainer& container)
{
    // The widget can be destroyed while the check is awaited; the pointer then becomes null.
    QPointer<QWidget> page(context);
    QString failure;
    try {
        auto checking = checkActionWhenNoBranch(context, container);
        const bool allowed = co_await checking;
        co_return allowed;
    } catch (const std::exception& error) {
        failure = crud::errorText(error);
    }
    ui::TolvaneCustomSnackBar::show(page, false, failure);
    co_return false;
}

} // namespace orvella::products
