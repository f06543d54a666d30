#pragma once

#include "core/records/party.h"

#include <functional>
#include <optional>

class QWidget;

namespace orvella::parties {

// The screens of other subsystems that the party list opens. The composition root fills them
// in; a hook left empty opens a page that names the screen.
struct PartyScreenHooks
{
    // The point-of-sale screen, with the chosen customer or none for a walk-in sale.
    std::function<QWidget*(const std::optional<Party>& customer)> posSale;
    // Called once the point of sale is open: the sale starts from a new, empty cart.
    std::function<void()> newCart;
    // The party details screen.
    std::function<QWidget*(const Party& party)> customerDetails;
};

// A page that says which screen this build does not have yet (object name
// "partyStandIn-<title>").
QWidget* partyStandInPage(const QString& title);

} // namespace orvella::parties
