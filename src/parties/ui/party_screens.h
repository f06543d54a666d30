#pragma once

#include "core/records/party.h"
#include "core/runtime/core_fwd.h"
#include "parties/ui/party_screen_hooks.h"

#include <optional>

class QWidget;

namespace orvella::parties {

// The party pages, for the route table and the shell: the list in parties mode ("/Parties",
// the sidebar's "Customers & Parties") or customer mode ("/salesCustomer", "/Sales"), and the
// full-page form.
QWidget* makePartyList(AppContext& context, bool forSale, PartyScreenHooks hooks = {}, QWidget* parent = nullptr);
QWidget* makeAddParty(AppContext& context, std::optional<Party> customerModel = std::nullopt,
                      QWidget* parent = nullptr);

} // namespace orvella::parties
