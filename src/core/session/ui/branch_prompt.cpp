/*
 * Supplies the window side of the branch check: it gives the container overload a callback that
 * builds the bottom sheet, and passes that overload's answer on. The callback may run after a
 * wait, so it holds the asking widget through a QPointer and opens nothing once that widget is
 * gone.
 */
#include "core/session/ui/branch_prompt.h"

#include "core/session/branch_check.h"
#include "core/navigation/navigator.h"
#include "core/session/ui/branch_prompt_sheet.h"
#include "core/widgets/overlay_dialog.h"

#include <QPointer>

namespace orvella {

QCoro::Task<bool> checkActionWhenNoBranch(QWidget* context, state::ProviderContainer& container,
                                          std::optional<QString> actionName)
{
    QPointer<QWidget> guard(context);
    state::ProviderContainer* scope = &container;
    auto open = [guard, scope] {
        if (!guard)
            return;
        auto* dialog = new OverlayDialog(guard, true, OverlayDialog::Placement::Bottom);
        QPointer<OverlayDialog> sheet(dialog);
        BranchPromptHost host;
        host.container = scope;
        host.close = [sheet] {
            if (sheet)
                sheet->done();
        };
        // The navigator is found from the asking widget, not from the sheet, which has just been
        // told to finish.
        host.openPage = [sheet, guard](QWidget* page) {
            if (sheet)
                sheet->done();
            navigation::Navigator* navigator = guard ? navigation::Navigator::of(guard) : nullptr;
            if (navigator)
                [[maybe_unused]] auto pushed = navigator->push(page);
            else
                delete page;
        };
        dialog->setContent(new BranchPromptSheet(std::move(host)));
        // The dialog deletes itself once finished, which is why the host's callbacks reach it
        // through a QPointer.
        QObject::connect(dialog, &OverlayDialog::finished, dialog, &QObject::deleteLater);
        dialog->open();
    };
    co_return co_await checkActionWhenNoBranch(container, std::move(actionName), open);
}

} // namespace orvella
