#pragma once

#include "core/state/notifier_provider.h"
#include "sales/logic/cart_notifier.h"

namespace orvella::sales {

// The one sale cart of the run, made on first read with the business record as it stands then
// (none while it is not loaded) and kept; a refresh replaces it with a new, empty cart (the
// party and sales lists do so before they open the point of sale or the edit-sale screen).
extern const state::NotifierProvider<CartNotifier> cartNotifier;

} // namespace orvella::sales
