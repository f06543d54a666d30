#include "core/session/ui/branch_prompt.h"

#include "core/session/branch_check.h"
#include "core/session/ui/branch_prompt_sheet.h"
#include "core/widgets/overlay_dialog.h"

#include <QPointer>

namespace orvella {

QCoro::Task<bool> checkActionWhenNoBranch(QWidget* context, state::ProviderContainer& container,
                                          std::optional<QString> actionName)
{
    QPointer<QWidget> guard(context);
    auto open = [guard] {
        if (!guard)
            return;
        auto* dialog = new OverlayDialog(guard, true, OverlayDialog::Placement::Bottom);
        dialog->setContent(new BranchPromptSheet());
        QObject::connect(dialog, &OverlayDialog::finished, dialog, &QObject::deleteLater);
        dialog->open();
    };
    co_return co_await checkActionWhenNoBranch(container, std::move(actionName), open);
}

} // namespace orvella
