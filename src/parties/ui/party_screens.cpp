/*
 * Builds the party list page and the add-party form and hands each back as a plain QWidget, so
 * that callers need neither concrete class.
 */
#include "parties/ui/party_screens.h"

#include "parties/ui/add_party.h"
#include "parties/ui/party_list_screen.h"

namespace orvella::parties {

QWidget* makePartyList(AppContext& context, bool forSale, PartyScreenHooks hooks, QWidget* parent)
{
    return new PartyListScreen(context, forSale, std::move(hooks), parent);
}

QWidget* makeAddParty(AppContext& context, std::optional<Party> customerModel, QWidget* parent)
{
    return new AddParty(context, std::move(customerModel), {}, parent);
}

} // namespace orvella::parties
