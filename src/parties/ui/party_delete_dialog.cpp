/*
 * Turns the shared confirm dialog into a yes-or-no question about deleting: the texts are taken
 * from context's language when confirm starts, and the caller's coroutine waits until the dialog
 * is answered.
 */
#include "parties/ui/party_delete_dialog.h"

#include "core/ui/theme_roles.h"
#include "core/widgets/confirm_dialog.h"
#include "core/l10n/s.h"
#include "parties/ui/party_style.h"

namespace orvella::parties {

QCoro::Task<bool> PartyDeleteDialog::confirm(QWidget* context)
{
    const S& s = S::of(context);
    ConfirmQuestion question { QStringLiteral("partyDelete"), s.delete_(), s.areYouSureYouWant(), s.cancel(),
        s.delete_(), ui::role::kDanger };
    auto asking = ConfirmDialog::ask(context, std::move(question));
    const bool confirmed = co_await asking;
    co_return confirmed;
}

} // namespace orvella::parties
