#pragma once

#include "core/state/notifier_provider.h"
#include "purchases/logic/cart_notifier_purchase.h"

namespace orvella::purchases {

// The one purchase cart of the session, made on first use and kept while no screen watches it;
// a refresh replaces it with a new, empty cart (the supplier chooser and the purchase list do
// so before they open the purchase screen). Dropped at sign-out.
extern const state::NotifierProvider<CartNotifierPurchase> cartNotifierPurchaseNew;

} // namespace orvella::purchases
