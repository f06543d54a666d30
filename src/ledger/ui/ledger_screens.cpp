/*
 * Builds the ledger screens behind plain QWidget pointers, so callers need not know the screen
 * classes. The hooks are moved into the screen, and a screen made without a parent belongs to the
 * caller.
 */
#include "ledger/ui/ledger_screens.h"

#include "ledger/ui/ledger_party_list_screen.h"
#include "ledger/ui/party_ledger_screen.h"

namespace orvella::ledger {

QWidget* makePartyLedger(AppContext& context, const QString& partyId, const QString& partyName,
                         LedgerScreenHooks hooks, QWidget* parent)
{
    return new PartyLedgerScreen(context, partyId, partyName, std::move(hooks), parent);
}

QWidget* makeLedgerPartyList(AppContext& context, bool isReport, const QString& partyKind, LedgerScreenHooks hooks,
                             QWidget* parent)
{
    return new LedgerPartyListScreen(context, isReport, partyKind, std::move(hooks), parent);
}

} // namespace orvella::ledger
